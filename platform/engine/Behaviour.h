// A behaviour: game code attached to a scene object, driven by the engine's frame.
//
// When each hook runs:
// - built: once, when the template clone that made its object is complete (Template::build),
//   before the tree joins a scene and so before awake; only behaviours built by a template get
//   it. Read the finished tree and fill or size the behaviour's own lists here, so that an object
//   a pool built ahead allocates nothing when play first switches it on. Touch no scene, start
//   nothing, look up no other object;
// - awake: once, when its object is first active in the hierarchy (at scene load, every awake of
//   the scene runs before any start);
// - onEnable / onDisable: each time the behaviour becomes enabled-and-active, and when that ends;
//   deactivating the object also ends the behaviour's routines and delayed calls;
// - start: once, after awake and onEnable, before its first update;
// - fixedUpdate: every 0.02 s physics step of game time, before the physics world steps;
// - onTriggerEnter / onCollisionEnter / onCollisionStay: after each physics step, never from
//   inside the physics engine; a behaviour may deactivate or destroy objects in them;
// - update, then lateUpdate after every update of the frame;
// - onGui: the UI drawing pass, after lateUpdate;
// - onDestroy: when its object (or the behaviour) is removed at the end of the frame.
//
// A scene torn down by a single-mode load or by quitting still calls onDisable and onDestroy on
// all of it, with SceneObject::isUnloading() true: clean up there (listeners, saves), but spawn,
// switch on or write nothing a game in play would; a switch-on in that scene is refused anyway.
//
// The per-step hooks (fixedUpdate, update, lateUpdate, onGui) and the contact hooks cost nothing
// for a behaviour that does not override them: addBehaviour<T> reads which of them T overrides
// and the engine calls only those (see Behaviour::Hook). Nothing to declare: override the hook.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scheduler.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace platform {

class SceneObject;
class Transform;
struct Collision;

class Behaviour : public Tracked {
  public:
    /// The hooks the engine calls only on behaviours that override them, one bit each.
    enum Hook : std::uint8_t {
        kFixedUpdate = 1u << 0,
        kUpdate = 1u << 1,
        kLateUpdate = 1u << 2,
        kOnGui = 1u << 3,
        kOnTriggerEnter = 1u << 4,
        kOnCollisionEnter = 1u << 5,
        kOnCollisionStay = 1u << 6,
        kAllHooks = 0x7f,
    };
    /// The hooks T overrides. A hook that cannot be told (declared private, overloaded) counts as
    /// overridden, so a doubt costs a call, never a missed one.
    template <class T> static constexpr std::uint8_t hooksOf();

    Behaviour() = default;
    ~Behaviour() override = default;

    SceneObject& object() const { return *m_object; }
    Transform& transform() const;

    bool enabled() const { return m_enabled; }
    /// Enabling or disabling calls onEnable / onDisable when the object is active.
    void setEnabled(bool value);
    /// Enabled, and its object active in the hierarchy: the state in which the engine calls it.
    bool isActiveAndEnabled() const { return m_live; }
    /// Its start has run (the engine calls no per-step hook before that).
    bool hasStarted() const { return m_started; }

    virtual void built() {}
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onGui() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(const Collision&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}

    // Routines: run at once up to the first co_await, end when the object is deactivated.
    RoutineId startRoutine(Routine routine);
    RoutineId startRoutine(std::string_view name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    bool isRoutineRunning(std::string_view name) const;

    // Delayed calls on game time: invoke(&Grenade::explode, 3.0f).
    template <class T> void invoke(void (T::*fn)(), float delay) { scheduleInvoke(fn, delay, 0.0f); }
    template <class T> void invokeRepeating(void (T::*fn)(), float delay, float rate) {
        scheduleInvoke(fn, delay, rate);
    }
    template <class T> void cancelInvoke(void (T::*fn)()) { scheduler().cancelInvoke(*this, &fn, sizeof fn); }
    void cancelInvokes();
    bool isInvoking() const;
    template <class T> bool isInvoking(void (T::*fn)()) const {
        return scheduler().isInvoking(*this, &fn, sizeof fn);
    }

    /// Looks up a behaviour on the same object.
    template <class T> T* getBehaviour() const;

    /// The hooks the engine calls on this behaviour (set by addBehaviour from its class).
    std::uint8_t hooks() const { return m_hooks; }
    bool uses(Hook hook) const { return (m_hooks & hook) != 0; }

  private:
    friend class SceneObject;
    friend class Engine;
    friend class Scheduler;

    template <class T> void scheduleInvoke(void (T::*fn)(), float delay, float rate) {
        static_assert(sizeof fn <= Scheduler::kFnStorage);
        Scheduler::Thunk thunk = [](Behaviour* self, const void* storage) {
            void (T::*member)();
            std::memcpy(&member, storage, sizeof member);
            (static_cast<T*>(self)->*member)();
        };
        scheduler().invoke(*this, thunk, &fn, sizeof fn, delay, rate);
    }
    static Scheduler& scheduler();

    // Engine-side lifecycle, called by SceneObject.
    void activate();
    void deactivate();
    void runStart();

    SceneObject* m_object = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_live = false; // onEnable has been called and onDisable not yet
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroyQueued = false;
    std::uint8_t m_hooks = kAllHooks;
    int m_routineCount = 0;
    int m_invokeCount = 0;
};

namespace detail {
// &T::hook names Behaviour's own function exactly when no class from Behaviour down to T
// overrides it; an override (or a name that cannot be taken) gives another type.
template <class P, class Base> constexpr bool notOverridden = std::is_same_v<P, Base>;
} // namespace detail

template <class T> constexpr std::uint8_t Behaviour::hooksOf() {
    using C = const Collision&;
    std::uint8_t hooks = 0;
    auto mark = [&hooks](bool inherited, Hook hook) {
        if (!inherited)
            hooks |= hook;
    };
    mark(
        requires { requires detail::notOverridden<decltype(&T::fixedUpdate), void (Behaviour::*)()>; },
        kFixedUpdate);
    mark(
        requires { requires detail::notOverridden<decltype(&T::update), void (Behaviour::*)()>; }, kUpdate);
    mark(
        requires { requires detail::notOverridden<decltype(&T::lateUpdate), void (Behaviour::*)()>; },
        kLateUpdate);
    mark(
        requires { requires detail::notOverridden<decltype(&T::onGui), void (Behaviour::*)()>; }, kOnGui);
    mark(
        requires { requires detail::notOverridden<decltype(&T::onTriggerEnter), void (Behaviour::*)(C)>; },
        kOnTriggerEnter);
    mark(
        requires { requires detail::notOverridden<decltype(&T::onCollisionEnter), void (Behaviour::*)(C)>; },
        kOnCollisionEnter);
    mark(
        requires { requires detail::notOverridden<decltype(&T::onCollisionStay), void (Behaviour::*)(C)>; },
        kOnCollisionStay);
    return hooks;
}

} // namespace platform
