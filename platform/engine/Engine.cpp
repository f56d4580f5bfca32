#include "platform/engine/Engine.h"

#include "platform/core/Log.h"
#include "platform/engine/FrameTrace.h"
#include "platform/engine/RoutinePool.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace platform {

namespace detail {
void notifySceneLoaded(Scene& scene);
} // namespace detail

namespace {
Engine* g_current = nullptr;
} // namespace

Engine::Engine() {
    if (g_current)
        log::error("a second engine was created; the first one is no longer current");
    g_current = this;
    Time::reset();
    auto persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    persistent->m_live = true;
    m_scenes.push_back(std::move(persistent));
    m_order.reserve(1024);
    for (auto* phase : {&m_fixedOrder, &m_updateOrder, &m_lateOrder, &m_guiOrder})
        phase->reserve(1024);
    m_pendingStarts.reserve(256);
    m_startScratch.reserve(256);
    m_destroyObjects.reserve(64);
    m_destroyBehaviours.reserve(16);
    // Reserved here, not at the first move: the first one comes in the middle of play.
    m_orderMoves.reserve(kMaxOrderMoves);
    // Routines of a kind first started in play (the first kills of a level) find a frame ready:
    // eight of each size up to 2 KiB, about 270 KB, held once a process.
    detail::reserveRoutineFrames(8, 2048);
}

Engine::~Engine() {
    shutdown();
    if (g_current == this)
        g_current = nullptr;
}

Engine& Engine::current() {
    return *g_current;
}
bool Engine::exists() {
    return g_current != nullptr;
}

void Engine::shutdown() {
    // Newest scenes first, the kept objects last: stores save in onDestroy after the level is gone.
    for (const auto& scene : m_scenes)
        scene->m_unloading = true;
    while (m_scenes.size() > 1 || !m_scenes.front()->m_roots.empty()) {
        Scene& scene = *m_scenes.back();
        while (!scene.m_roots.empty())
            destroyObjectNow(*scene.m_roots.back());
        if (m_scenes.size() == 1)
            break;
        m_scenes.pop_back();
    }
    m_scenes.front()->m_unloading = false; // the engine may be used again
    m_scheduler.clear();
    m_pendingStarts.clear();
    m_destroyObjects.clear();
    m_destroyBehaviours.clear();
    m_pendingLoad.reset();
    m_order.clear();
    for (auto* phase : {&m_fixedOrder, &m_updateOrder, &m_lateOrder, &m_guiOrder})
        phase->clear();
}

void Engine::addSystem(System& system) {
    m_systems.push_back(&system);
}

void Engine::removeSystem(System& system) {
    std::erase(m_systems, &system);
}

Scene& Engine::activeScene() {
    if (m_building)
        return *m_building;
    if (m_scenes.size() == 1) {
        // Nothing loaded yet: objects made before the first load go to an untitled scene.
        auto untitled = std::make_unique<Scene>("Untitled");
        untitled->m_live = true;
        untitled->m_unloading = m_scenes.front()->m_unloading; // made while quitting: it goes too
        m_scenes.push_back(std::move(untitled));
    }
    return *m_scenes.back();
}

const std::vector<Behaviour*>& Engine::behaviourOrder() {
    if (m_iterating != 0)
        return m_order;
    if (!m_orderDirty && !m_orderMoves.empty() && !applyOrderMoves())
        m_orderDirty = true;
    m_orderMoves.clear();
    if (m_orderDirty)
        rebuildOrder();
    return m_order;
}

void Engine::orderMovedLast(SceneObject& moved) {
    if (m_orderDirty)
        return;
    if (m_orderMoves.size() == kMaxOrderMoves) {
        m_orderDirty = true;
        return;
    }
    m_orderMoves.emplace_back(&moved);
}

bool Engine::applyOrderMoves() {
    for (const Ref<SceneObject>& moved : m_orderMoves)
        if (!moved || !moveLastInOrder(*moved))
            return false;
    return true;
}

namespace {
bool isWithin(const SceneObject& o, const SceneObject& ancestor) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p == &ancestor)
            return true;
    return false;
}

const Behaviour* firstBehaviourIn(const SceneObject& o, std::uint8_t hooks) {
    for (const auto& b : o.behaviours())
        if (hooks == 0 || b->uses(static_cast<Behaviour::Hook>(hooks)))
            return b.get();
    for (const auto& c : o.children())
        if (const Behaviour* found = firstBehaviourIn(*c, hooks))
            return found;
    return nullptr;
}

// Moves the run of `moved`'s behaviours in `list` behind those of its later siblings. The run
// is found around one of its members, so it does not matter in which order the subtree's own
// children stand now. False when the list does not hold what the tree says.
bool moveRunLast(std::vector<Behaviour*>& list, const SceneObject& moved, std::uint8_t hooks,
                 bool lastScene) {
    const Behaviour* member = firstBehaviourIn(moved, hooks);
    if (!member)
        return true; // nothing of it in this list
    const auto at = std::find(list.begin(), list.end(), member);
    if (at == list.end())
        return false;
    auto first = at;
    while (first != list.begin() && isWithin((*(first - 1))->object(), moved))
        --first;
    auto last = at + 1;
    while (last != list.end() && isWithin((*last)->object(), moved))
        ++last;
    auto end = last;
    if (const SceneObject* parent = moved.parent()) {
        while (end != list.end() && isWithin((*end)->object(), *parent))
            ++end;
    } else if (lastScene) {
        end = list.end(); // a root of the last scene: its run goes to the very end
    } else {
        return false;
    }
    std::rotate(first, last, end);
    return true;
}
} // namespace

bool Engine::moveLastInOrder(const SceneObject& moved) {
    if (!moved.m_inWorld)
        return false;
    const bool lastScene = moved.scene() == m_scenes.back().get();
    if (!moved.parent() && !lastScene)
        return false;
    return moveRunLast(m_order, moved, 0, lastScene) &&
           moveRunLast(m_fixedOrder, moved, Behaviour::kFixedUpdate, lastScene) &&
           moveRunLast(m_updateOrder, moved, Behaviour::kUpdate, lastScene) &&
           moveRunLast(m_lateOrder, moved, Behaviour::kLateUpdate, lastScene) &&
           moveRunLast(m_guiOrder, moved, Behaviour::kOnGui, lastScene);
}

Behaviour* Engine::findFirst(bool (*match)(const Behaviour*), bool includeInactive) {
    auto visit = [&](auto& self, const SceneObject& o) -> Behaviour* {
        if (!includeInactive && !o.activeInHierarchy())
            return nullptr;
        for (const auto& b : o.behaviours())
            if ((includeInactive || b->isActiveAndEnabled()) && match(b.get()))
                return b.get();
        for (const auto& c : o.children())
            if (Behaviour* found = self(self, *c))
                return found;
        return nullptr;
    };
    for (const auto& scene : m_scenes)
        for (const auto& root : scene->m_roots)
            if (root->m_inWorld)
                if (Behaviour* found = visit(visit, *root))
                    return found;
    return nullptr;
}

void Engine::rebuildOrder() {
    m_order.clear();
    for (const auto& scene : m_scenes)
        for (const auto& root : scene->m_roots)
            if (root->m_inWorld)
                root->collectBehaviours(m_order);
    for (auto* phase : {&m_fixedOrder, &m_updateOrder, &m_lateOrder, &m_guiOrder})
        phase->clear();
    for (Behaviour* b : m_order) {
        if (b->uses(Behaviour::kFixedUpdate))
            m_fixedOrder.push_back(b);
        if (b->uses(Behaviour::kUpdate))
            m_updateOrder.push_back(b);
        if (b->uses(Behaviour::kLateUpdate))
            m_lateOrder.push_back(b);
        if (b->uses(Behaviour::kOnGui))
            m_guiOrder.push_back(b);
    }
    m_orderDirty = false;
    FrameTrace::note(FrameEvent::orderRebuild);
    FrameTrace::note(FrameEvent::orderedBehaviours, static_cast<std::uint32_t>(m_order.size()));
}

void Engine::queueStart(Behaviour& b) {
    m_pendingStarts.emplace_back(&b);
}
void Engine::queueDestroy(SceneObject& o) {
    m_destroyObjects.emplace_back(&o);
}
void Engine::queueDestroy(Behaviour& b) {
    m_destroyBehaviours.emplace_back(&b);
}

void Engine::keepAcrossScenes(SceneObject& root) {
    Scene* from = root.m_scene;
    if (!from || from == m_scenes.front().get())
        return;
    std::unique_ptr<SceneObject> owned = from->detachRoot(&root);
    if (!owned)
        return;
    owned->m_scene = m_scenes.front().get();
    owned->touchTagsBelow(); // it is walked first now
    m_scenes.front()->m_roots.push_back(std::move(owned));
    m_orderDirty = true;
}

template <class F> void Engine::forEachLive(const std::vector<Behaviour*>& phase, F&& call) {
    // The order may be rebuilt by a later phase, never during this loop; behaviours added now
    // wait for their start, and removals are deferred, so every pointer stays valid.
    behaviourOrder();
    const std::size_t count = phase.size();
    ++m_iterating;
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = phase[i];
        if (b->m_live && b->m_started)
            call(*b);
    }
    --m_iterating;
}

void Engine::frame(float unscaledDelta) {
    Time::unscaledDeltaTime = unscaledDelta;
    Time::unscaledTime += unscaledDelta;
    Time::deltaTime = unscaledDelta * Time::timeScale;
    Time::timeExact += static_cast<double>(Time::deltaTime);
    Time::time = static_cast<float>(Time::timeExact);
    ++Time::frameCount;

    for (System* s : m_systems)
        s->beginFrame();
    physicsPhase();
    startPhase();
    forEachLive(m_updateOrder, [](Behaviour& b) { b.update(); });
    m_scheduler.runDueInvokes();
    m_scheduler.resumeDue();
    forEachLive(m_lateOrder, [](Behaviour& b) { b.lateUpdate(); });
    forEachLive(m_guiOrder, [](Behaviour& b) { b.onGui(); });
    for (System* s : m_systems)
        s->draw();
    flushEndOfFrame();
    for (System* s : m_systems)
        s->endFrame();
}

void Engine::physicsPhase() {
    m_physicsAccumulator += static_cast<double>(Time::deltaTime);
    const float frameDelta = Time::deltaTime;
    const double step = static_cast<double>(Time::fixedDeltaTime);
    int steps = 0;
    // The same tolerance as waits: 50 frames of 0.02 s are 50 steps, not 49.
    while (m_physicsAccumulator + 1e-7 >= step && step > 0.0) {
        m_physicsAccumulator -= step;
        if (++steps > kMaxPhysicsStepsPerFrame) {
            m_physicsAccumulator = 0.0; // too far behind: drop the backlog rather than spiral
            break;
        }
        Time::deltaTime = Time::fixedDeltaTime;
        FrameTrace::note(FrameEvent::physicsStep);
        forEachLive(m_fixedOrder, [](Behaviour& b) { b.fixedUpdate(); });
        for (System* s : m_systems)
            s->physicsStep(Time::fixedDeltaTime);
    }
    Time::deltaTime = frameDelta;
}

void Engine::startPhase() {
    // Starts queued by a start (objects made in start) run in this same phase.
    while (!m_pendingStarts.empty()) {
        m_startScratch.swap(m_pendingStarts);
        for (auto& ref : m_startScratch)
            if (Behaviour* b = ref.get()) {
                FrameTrace::note(FrameEvent::start);
                b->runStart();
            }
        m_startScratch.clear();
    }
}

void Engine::destroyObjectNow(SceneObject& o) {
    FrameTrace::note(FrameEvent::destroy);
    o.runDestroyCallbacks();
    if (o.m_parent) {
        o.m_parent->detachChild(&o); // the returned owner dies here
    } else if (o.m_scene) {
        o.m_scene->detachRoot(&o);
    }
    m_orderDirty = true;
}

void Engine::removeDestroyed() {
    // onDestroy may destroy more: loop until nothing is left.
    while (!m_destroyObjects.empty() || !m_destroyBehaviours.empty()) {
        for (std::size_t i = 0; i < m_destroyBehaviours.size(); ++i) {
            Behaviour* b = m_destroyBehaviours[i].get();
            if (!b)
                continue;
            SceneObject& owner = b->object();
            b->deactivate();
            if (b->m_awoken)
                b->onDestroy();
            std::erase_if(owner.m_behaviours, [b](const auto& p) { return p.get() == b; });
            owner.m_behaviourHooks = 0;
            for (const auto& kept : owner.m_behaviours)
                owner.m_behaviourHooks |= kept->hooks();
            owner.structureChanged();
            m_orderDirty = true;
        }
        m_destroyBehaviours.clear();
        for (std::size_t i = 0; i < m_destroyObjects.size(); ++i)
            if (SceneObject* o = m_destroyObjects[i].get())
                destroyObjectNow(*o);
        m_destroyObjects.clear();
    }
}

void Engine::requestLoad(std::shared_ptr<SceneLoad> load, bool immediate) {
    if (m_pendingLoad)
        log::warn("scene \"{}\" replaces the pending load of \"{}\"", load->sceneName(),
                  m_pendingLoad->sceneName());
    if (immediate)
        load->m_progress = 0.9f;
    m_pendingLoad = std::move(load);
    m_pendingImmediate = immediate;
}

void Engine::advanceLoad() {
    if (!m_pendingLoad)
        return;
    SceneLoad& load = *m_pendingLoad;
    if (load.m_progress < 0.9f) {
        // Ready (0.9) is shown for one frame before the switch, as a loading bar expects.
        load.m_progress = std::min(0.9f, load.m_progress + 0.9f / SceneManager::kAsyncLoadFrames);
        return;
    }
    if (!load.allowSceneActivation)
        return;
    std::shared_ptr<SceneLoad> keep = std::move(m_pendingLoad);
    switchScene(*keep);
}

void Engine::flushEndOfFrame() {
    removeDestroyed();
    advanceLoad();
    removeDestroyed();
}

void Engine::switchScene(SceneLoad& load) {
    const SceneManager::Builder* build = SceneManager::builder(load.sceneName());
    if (!build) {
        log::error("unknown scene \"{}\": load refused", load.sceneName());
        load.m_done = true;
        return;
    }
    // Single mode: everything not kept across scenes goes, newest scene first. Every dying scene
    // is marked first, so no teardown reaction wakes an object of another one.
    for (std::size_t i = 1; i < m_scenes.size(); ++i)
        m_scenes[i]->m_unloading = true;
    while (m_scenes.size() > 1) {
        Scene& old = *m_scenes.back();
        while (!old.m_roots.empty())
            destroyObjectNow(*old.m_roots.back());
        m_scenes.pop_back();
    }
    removeDestroyed();

    auto scene = std::make_unique<Scene>(load.sceneName());
    Scene& s = *scene;
    m_scenes.push_back(std::move(scene));
    log::info("loading scene \"{}\"", s.name());
    m_building = &s;
    (*build)(s);
    m_building = nullptr;

    // Every awake and onEnable of the scene now, in scene order; starts follow in the next frame.
    // A snapshot of the roots: an awake may move its root to the kept scene.
    s.m_live = true;
    std::vector<Ref<SceneObject>> roots;
    roots.reserve(s.m_roots.size());
    for (const auto& r : s.m_roots)
        roots.emplace_back(r.get());
    for (auto& r : roots)
        if (SceneObject* o = r.get(); o && !o->m_inWorld)
            o->joinWorld(nullptr);
    m_orderDirty = true;
    load.m_progress = 1.0f;
    load.m_done = true;
    detail::notifySceneLoaded(s);
}

} // namespace platform
