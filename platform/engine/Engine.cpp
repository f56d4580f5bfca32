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
    // Reserved here, not at the first move: the first one comes in the middle of play, and the
    // splicing of moved objects into the order then allocates nothing.
    m_orderMoves.reserve(kMaxOrderMoves);
    m_moveTops.reserve(kMaxOrderMoves);
    m_moveTopJoined.reserve(kMaxOrderMoves);
    m_movePending.reserve(kMaxOrderMoves);
    m_moveRun.reserve(256);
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
    queueOrderMove(moved, false);
}

void Engine::orderJoined(SceneObject& joined) {
    queueOrderMove(joined, true);
}

void Engine::queueOrderMove(SceneObject& object, bool joined) {
    if (m_orderDirty)
        return;
    if (m_orderMoves.size() == kMaxOrderMoves) {
        m_orderDirty = true;
        return;
    }
    m_orderMoves.push_back({Ref<SceneObject>(&object), joined});
}

namespace {
bool isWithin(const SceneObject& o, const SceneObject& ancestor) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p == &ancestor)
            return true;
    return false;
}

bool usesHooks(const Behaviour& b, std::uint8_t hooks) {
    return hooks == 0 || b.uses(static_cast<Behaviour::Hook>(hooks));
}

const Behaviour* firstBehaviourIn(const SceneObject& o, std::uint8_t hooks) {
    for (const auto& b : o.behaviours())
        if (usesHooks(*b, hooks))
            return b.get();
    for (const auto& c : o.children())
        if (const Behaviour* found = firstBehaviourIn(*c, hooks))
            return found;
    return nullptr;
}

std::size_t countBehavioursIn(const SceneObject& o, std::uint8_t hooks) {
    std::size_t n = 0;
    for (const auto& b : o.behaviours())
        n += usesHooks(*b, hooks) ? 1 : 0;
    for (const auto& c : o.children())
        n += countBehavioursIn(*c, hooks);
    return n;
}

void collectBehavioursIn(const SceneObject& o, std::uint8_t hooks, std::vector<Behaviour*>& out) {
    for (const auto& b : o.behaviours())
        if (usesHooks(*b, hooks))
            out.push_back(b.get());
    for (const auto& c : o.children())
        collectBehavioursIn(*c, hooks, out);
}

/// The moved objects that wait for their place: their behaviours are not in the list.
struct Pending {
    const std::vector<const SceneObject*>& tops;
    const std::vector<char>& waiting;

    bool holds(const SceneObject& o) const {
        for (std::size_t i = 0; i < tops.size(); ++i)
            if (waiting[i] && tops[i] == &o)
                return true;
        return false;
    }
    bool holdsAbove(const SceneObject& o) const {
        for (const SceneObject* p = &o; p; p = p->parent())
            if (holds(*p))
                return true;
        return false;
    }
};

/// The first behaviour of `o`'s subtree in the list now: waiting subtrees are passed over.
const Behaviour* firstPresentIn(const SceneObject& o, const Pending& pending) {
    if (pending.holds(o))
        return nullptr;
    if (!o.behaviours().empty())
        return o.behaviours().front().get();
    for (const auto& c : o.children())
        if (const Behaviour* found = firstPresentIn(*c, pending))
            return found;
    return nullptr;
}

/// Removes the run of behaviours around `member` that belong to moved subtrees; how many.
std::size_t eraseRunAround(std::vector<Behaviour*>& list, const Behaviour* member,
                           const std::vector<const SceneObject*>& tops) {
    if (!member)
        return 0;
    const auto at = std::find(list.begin(), list.end(), member);
    if (at == list.end())
        return 0; // gone already with a neighbour's run
    auto moved = [&](const Behaviour* b) {
        for (const SceneObject* p = &b->object(); p; p = p->parent())
            if (std::find(tops.begin(), tops.end(), p) != tops.end())
                return true;
        return false;
    };
    auto first = at;
    while (first != list.begin() && moved(*(first - 1)))
        --first;
    auto last = at + 1;
    while (last != list.end() && moved(*last))
        ++last;
    const auto n = static_cast<std::size_t>(last - first);
    list.erase(first, last);
    return n;
}

/// The first behaviour after `top`'s subtree in the walk of the scenes that the list holds now
/// (null: none, the end); false when `top` is not where the walk can find it.
bool nextInTree(const SceneObject& top, const Pending& pending,
                const std::vector<std::unique_ptr<Scene>>& scenes, const Behaviour*& next) {
    next = nullptr;
    const SceneObject* o = &top;
    for (; o->parent(); o = o->parent()) {
        const auto& siblings = o->parent()->children();
        auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == o; });
        if (at == siblings.end())
            return false;
        for (++at; at != siblings.end(); ++at)
            if ((next = firstPresentIn(**at, pending)))
                return true;
    }
    auto scene =
        std::find_if(scenes.begin(), scenes.end(), [&](const auto& sc) { return sc.get() == o->scene(); });
    if (scene == scenes.end())
        return false;
    const auto& roots = (*scene)->roots();
    auto at = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == o; });
    if (at == roots.end())
        return false;
    for (++at; at != roots.end(); ++at)
        if ((*at)->inWorld() && (next = firstPresentIn(**at, pending)))
            return true;
    for (++scene; scene != scenes.end(); ++scene)
        for (const auto& root : (*scene)->roots())
            if (root->inWorld() && (next = firstPresentIn(*root, pending)))
                return true;
    return true;
}

/// The same for a phase's list, read off the whole order (already in its new shape): the first
/// behaviour using `hooks` after `top`'s run that is not waiting.
bool nextInOrder(const SceneObject& top, std::uint8_t hooks, const Pending& pending,
                 const std::vector<Behaviour*>& order, const Behaviour*& next) {
    next = nullptr;
    auto at = std::find(order.begin(), order.end(), firstBehaviourIn(top, 0));
    if (at == order.end())
        return false;
    while (at != order.end() && isWithin((*at)->object(), top))
        ++at;
    for (; at != order.end(); ++at)
        if (usesHooks(**at, hooks) && !pending.holdsAbove((*at)->object())) {
            next = *at;
            return true;
        }
    return true;
}
} // namespace

bool Engine::applyOrderMoves() {
    // Only the outermost moved objects are spliced: a moved object inside another moves with it.
    m_moveTops.clear();
    m_moveTopJoined.clear();
    for (const OrderMove& move : m_orderMoves) {
        const SceneObject* moved = move.object.get();
        if (!moved || !moved->m_inWorld)
            return false;
        bool inside = false;
        for (const OrderMove& other : m_orderMoves)
            if (other.object && other.object.get() != moved && isWithin(*moved, *other.object))
                inside = true;
        if (inside)
            continue;
        const auto at = std::find(m_moveTops.begin(), m_moveTops.end(), moved);
        if (at == m_moveTops.end()) {
            m_moveTops.push_back(moved);
            m_moveTopJoined.push_back(move.joined ? 1 : 0);
        } else if (move.joined) {
            m_moveTopJoined[static_cast<std::size_t>(at - m_moveTops.begin())] = 1;
        }
    }
    // m_order first: the phases find their places from it.
    return spliceMoved(m_order, 0) && spliceMoved(m_fixedOrder, Behaviour::kFixedUpdate) &&
           spliceMoved(m_updateOrder, Behaviour::kUpdate) &&
           spliceMoved(m_lateOrder, Behaviour::kLateUpdate) && spliceMoved(m_guiOrder, Behaviour::kOnGui);
}

bool Engine::spliceMoved(std::vector<Behaviour*>& list, std::uint8_t hooks) {
    std::size_t placed = 0;   // behaviours of the moved subtrees
    std::size_t expected = 0; // of those, the ones the list holds: not of subtrees new in the world
    for (std::size_t i = 0; i < m_moveTops.size(); ++i) {
        const std::size_t n = countBehavioursIn(*m_moveTops[i], hooks);
        placed += n;
        expected += m_moveTopJoined[i] ? 0 : n;
    }
    if (placed == 0)
        return true;
    // Out. A moved subtree's behaviours stand together where it was, but for objects that came
    // into it from elsewhere: those are queued too, so their own runs are found from them. An
    // object new in the world has none in the list, so nothing of it is found.
    std::size_t removed = 0;
    for (const OrderMove& move : m_orderMoves)
        removed += eraseRunAround(list, firstBehaviourIn(*move.object, hooks), m_moveTops);
    if (removed != expected)
        return false;
    // In, each before the first behaviour after it that the list holds now.
    m_movePending.assign(m_moveTops.size(), 1);
    const Pending pending{m_moveTops, m_movePending};
    for (std::size_t i = 0; i < m_moveTops.size(); ++i) {
        const SceneObject& top = *m_moveTops[i];
        const Behaviour* next = nullptr;
        if (!(hooks == 0 ? nextInTree(top, pending, m_scenes, next)
                         : nextInOrder(top, hooks, pending, m_order, next)))
            return false;
        const auto at = next ? std::find(list.begin(), list.end(), next) : list.end();
        if (next && at == list.end())
            return false;
        m_moveRun.clear();
        collectBehavioursIn(top, hooks, m_moveRun);
        list.insert(at, m_moveRun.begin(), m_moveRun.end());
        m_movePending[i] = 0;
    }
    return true;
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
    ++m_orderRebuilds;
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
