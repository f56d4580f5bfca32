// The world: loaded scenes, the per-frame order of behaviours, routines and delayed calls, and
// the frame itself. One engine exists at a time; Engine::current() reaches it.
//
// frame() runs, in this order:
//  1. every system's beginFrame (input is polled);
//  2. zero or more 0.02 s physics steps of game time: every fixedUpdate, then each system's
//     physicsStep (one Box2D step and the contacts it recorded);
//  3. pending first starts;
//  4. every update;
//  5. delayed calls that are due, then routines that are due to resume;
//  6. every lateUpdate;
//  7. every onGui, then each system's draw;
//  8. end of frame: destroyed objects are removed, a finished scene load is switched in.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scheduler.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Behaviour;
class Scene;
class SceneObject;
class SceneLoad;

/// A subsystem the frame drives (input, physics, drawing, audio). Hooks default to nothing.
class System {
  public:
    virtual ~System() = default;
    virtual void beginFrame() {}
    virtual void physicsStep(float /*dt*/) {}
    virtual void draw() {}
    virtual void endFrame() {}
};

class Engine {
  public:
    static constexpr int kMaxPhysicsStepsPerFrame = 8;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    /// One frame of `unscaledDelta` seconds of real (or fixed) time.
    void frame(float unscaledDelta);
    /// Switches in a pending scene load and removes destroyed objects now (used before the first
    /// frame, so the start-up scene exists when the loop begins).
    void flushEndOfFrame();

    void addSystem(System& system);
    void removeSystem(System& system);

    Scheduler& scheduler() { return m_scheduler; }
    Scene& persistentScene() { return *m_scenes.front(); }
    /// The scene new objects join: the one being built during a load, else the last loaded.
    Scene& activeScene();
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return m_scenes; }

    template <class T> T* findBehaviour(bool includeInactive);
    /// Every behaviour of the loaded scenes in frame order. While a phase is running this is the
    /// order the phase started with: it is never rebuilt under a running loop.
    const std::vector<Behaviour*>& behaviourOrder();
    /// The first behaviour in scene order that `match` accepts, found by walking the loaded
    /// scenes (safe from any hook).
    Behaviour* findFirst(bool (*match)(const Behaviour*), bool includeInactive);

    // Called by the object model.
    void markOrderDirty() { m_orderDirty = true; }
    /// `moved` has just become the last of its siblings, or been put under another parent (or
    /// made a root) while staying in the world; nothing else changed. The order follows by
    /// splicing its behaviours to their new place, not by walking every scene again (pools hand
    /// out and take back objects this way, several times a second in play).
    void orderMovedLast(SceneObject& moved);
    /// `joined` (with everything under it) has just come into the world: its behaviours are
    /// spliced into the order at their place, as a moved object's are (an object spawned in
    /// play, or a pool growing, arrives this way).
    void orderJoined(SceneObject& joined);
    /// Full walks of the scenes for the frame order so far.
    std::uint64_t orderRebuilds() const { return m_orderRebuilds; }
    void queueStart(Behaviour& b);
    void queueDestroy(SceneObject& o);
    void queueDestroy(Behaviour& b);
    void requestLoad(std::shared_ptr<SceneLoad> load, bool immediate);
    bool isLoading() const { return static_cast<bool>(m_pendingLoad); }
    void keepAcrossScenes(SceneObject& root);

    /// Destroys every object (with onDisable and onDestroy) and ends all routines.
    void shutdown();

  private:
    void physicsPhase();
    void startPhase();
    template <class F> void forEachLive(const std::vector<Behaviour*>& phase, F&& call);
    void removeDestroyed();
    void advanceLoad();
    void switchScene(SceneLoad& load);
    void destroyObjectNow(SceneObject& o);
    void rebuildOrder();
    /// Applies the queued orderMovedLast moves; false when one of them needs a full rebuild.
    bool applyOrderMoves();
    /// Splices the behaviours of m_moveTops that use `hooks` (0: all) in `list` to their place in
    /// the tree; false when the list does not hold what the tree says.
    bool spliceMoved(std::vector<Behaviour*>& list, std::uint8_t hooks);

    std::vector<std::unique_ptr<Scene>> m_scenes; // [0] is kept across scene loads
    Scene* m_building = nullptr;
    std::vector<Behaviour*> m_order;
    // The behaviours of m_order that override each per-step hook, in the same order: a phase
    // walks only the behaviours that do work in it.
    std::vector<Behaviour*> m_fixedOrder;
    std::vector<Behaviour*> m_updateOrder;
    std::vector<Behaviour*> m_lateOrder;
    std::vector<Behaviour*> m_guiOrder;
    bool m_orderDirty = true;
    int m_iterating = 0; // phases running now; the order is not rebuilt under them
    /// Kept short: past this many moves in one frame a rebuild is as cheap.
    static constexpr std::size_t kMaxOrderMoves = 64;
    struct OrderMove {
        Ref<SceneObject> object;
        bool joined; // new in the world: none of its behaviours are in the order yet
    };
    std::vector<OrderMove> m_orderMoves; // applied, in order, before the order is next used
    void queueOrderMove(SceneObject& object, bool joined);
    // Scratch of applyOrderMoves, reserved once: the moved objects not inside another moved one
    // (and whether each is new in the world), which of them still wait for their place, and one
    // subtree's behaviours.
    std::vector<const SceneObject*> m_moveTops;
    std::vector<char> m_moveTopJoined;
    std::vector<char> m_movePending;
    std::vector<Behaviour*> m_moveRun;
    std::uint64_t m_orderRebuilds = 0;
    std::vector<Ref<Behaviour>> m_pendingStarts;
    std::vector<Ref<Behaviour>> m_startScratch;
    std::vector<Ref<SceneObject>> m_destroyObjects;
    std::vector<Ref<Behaviour>> m_destroyBehaviours;
    std::vector<System*> m_systems;
    Scheduler m_scheduler;
    std::shared_ptr<SceneLoad> m_pendingLoad;
    bool m_pendingImmediate = false;
    double m_physicsAccumulator = 0.0;
};

template <class T> T* Engine::findBehaviour(bool includeInactive) {
    Behaviour* found =
        findFirst([](const Behaviour* b) { return dynamic_cast<const T*>(b) != nullptr; }, includeInactive);
    return dynamic_cast<T*>(found);
}

} // namespace platform
