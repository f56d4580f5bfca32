// Routines and delayed calls of every behaviour, resumed in the routine phase of the frame.
// Both are bound to their owner: deactivating its object ends them.
#pragma once

#include "platform/engine/Routine.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Behaviour;

class Scheduler {
  public:
    using Thunk = void (*)(Behaviour*, const void* fnStorage);
    static constexpr std::size_t kFnStorage = 16; // a member function pointer on the Itanium ABI

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Routines.
    RoutineId start(Behaviour& owner, Routine routine, std::string_view name);
    void stop(RoutineId id);
    void stop(const Behaviour& owner, std::string_view name);
    void stopAll(const Behaviour& owner);
    bool isRunning(const Behaviour& owner, std::string_view name) const;
    bool isRunning(RoutineId id) const;
    std::size_t routineCount() const;
    /// Resumes every routine whose wait is over (phase 5, after the delayed calls).
    void resumeDue();

    // Delayed calls.
    void invoke(Behaviour& owner, Thunk thunk, const void* fn, std::size_t fnSize, float delay, float repeat);
    void cancelInvokes(const Behaviour& owner);
    void cancelInvoke(const Behaviour& owner, const void* fn, std::size_t fnSize);
    bool isInvoking(const Behaviour& owner) const;
    bool isInvoking(const Behaviour& owner, const void* fn, std::size_t fnSize) const;
    std::size_t invokeCount() const;
    /// Runs every delayed call that is due (phase 5).
    void runDueInvokes();

    /// Ends everything at once (shutdown).
    void clear();

  private:
    struct RoutineEntry {
        Routine::Handle handle;
        Behaviour* owner = nullptr;
        RoutineId id = 0;
        std::string name;
        bool cancelled = false;
    };
    struct InvokeEntry {
        Behaviour* owner = nullptr;
        Thunk thunk = nullptr;
        alignas(16) unsigned char fn[kFnStorage]{};
        std::size_t fnSize = 0;
        double due = 0.0;
        double repeat = 0.0;
        int frame = 0;
        bool cancelled = false;

        bool sameFn(const void* other, std::size_t size) const {
            return size == fnSize && std::memcmp(fn, other, size) == 0;
        }
    };

    bool isDue(const Routine::promise_type& p) const;
    void finish(RoutineEntry& e);
    void cancel(RoutineEntry& e);
    void cancel(InvokeEntry& e);

    std::vector<RoutineEntry> m_routines;
    std::vector<InvokeEntry> m_invokes;
    RoutineId m_nextId = 1;
    Routine::Handle m_running;
    bool m_routinesDirty = false;
    bool m_invokesDirty = false;
};

} // namespace platform
