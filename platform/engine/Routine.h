// Timed routines on C++20 coroutines, owned by the behaviour that starts them.
//
//   Routine HitFlash::flash() {
//       setFigureMaterial(hitMaterial);
//       co_await wait(0.05f);     // game time
//       setFigureMaterial(defaultMaterial);
//   }
//
// A routine runs at once up to its first co_await when started, then resumes in the routine
// phase of a later frame (never the frame it suspended in). Frames come from a recycling pool,
// so starting routines during play allocates nothing once the pool is warm.
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace platform {

class Behaviour;

namespace detail {
void* allocateRoutineFrame(std::size_t size);
void freeRoutineFrame(void* frame, std::size_t size);
} // namespace detail

enum class RoutineWait { none, seconds, nextFrame, until };

class Routine {
  public:
    struct promise_type {
        RoutineWait waitKind = RoutineWait::none;
        double wakeAt = 0.0;    // game time, for seconds
        int suspendedFrame = 0; // frame of the last suspension
        bool (*untilFn)(void*) = nullptr;
        void* untilState = nullptr;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        static void* operator new(std::size_t size) { return detail::allocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) { detail::freeRoutineFrame(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle)
                m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_handle)
            m_handle.destroy();
    }

    /// Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(m_handle, {}); }
    bool valid() const { return static_cast<bool>(m_handle); }

  private:
    Handle m_handle;
};

/// co_await wait(seconds): resumes once `seconds` of game time have passed.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// co_await nextFrame(): resumes in the next frame's routine phase.
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// co_await waitUntil(pred): resumes in the first later frame in which pred() is true.
/// The predicate lives in the coroutine frame while it waits, so nothing is allocated.
template <class Pred> struct WaitUntil {
    Pred pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        auto& p = h.promise();
        p.waitKind = RoutineWait::until;
        p.untilFn = [](void* state) { return static_cast<bool>((*static_cast<Pred*>(state))()); };
        p.untilState = &pred;
        markSuspended(p);
    }
    void await_resume() const noexcept {}

  private:
    static void markSuspended(Routine::promise_type& p);
};

inline WaitSeconds wait(float seconds) {
    return WaitSeconds{seconds};
}
inline WaitNextFrame nextFrame() {
    return {};
}
template <class Pred> WaitUntil<Pred> waitUntil(Pred pred) {
    return WaitUntil<Pred>{std::move(pred)};
}

namespace detail {
void markRoutineSuspended(Routine::promise_type& p);
} // namespace detail

template <class Pred> void WaitUntil<Pred>::markSuspended(Routine::promise_type& p) {
    detail::markRoutineSuspended(p);
}

/// Names a started routine so it can be stopped; 0 is "none".
using RoutineId = unsigned long long;

} // namespace platform
