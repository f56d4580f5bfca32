/*
 * Keeps the object tree, activation, world membership and tags consistent as objects are added,
 * moved and destroyed. Parents own their children and scenes own the roots, so a move passes a
 * unique_ptr from one list to another. Links are set before activation runs hooks, because a hook
 * may change the tree it is called from. Counters tell when kept answers are stale: versions for
 * tags, stamps for a subtree's make-up. Behaviour order and queued destruction are left to the
 * current Engine.
 */
#include "platform/engine/SceneObject.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTrace.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <deque>

namespace platform {

namespace {

/// One tag's text, its count of changes, and the answer of the last walk for it.
struct TagEntry {
    std::string text;
    std::uint64_t version = 0;
    // Differs from the starting version of 0, so the first lookup has to walk.
    std::uint64_t walkedAt = ~std::uint64_t{0};
    const Engine* walkedIn = nullptr;
    std::vector<SceneObject*> found;
};

constexpr std::size_t kTaggedReserve = 128;

// A deque: entries stay where they are as tags are added. A game uses a handful of tags.
std::deque<TagEntry>& tagTable() {
    static std::deque<TagEntry> table = [] {
        // A default ObjectTag has id 0, so this entry must be there from the table's first use.
        std::deque<TagEntry> t(1);
        t.front().text = "Untagged";
        return t;
    }();
    return table;
}

/// The number of `text`, or -1 when no tag has ever carried it (so nothing is tagged so).
int tagNumber(std::string_view text) {
    const auto& table = tagTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].text == text)
            return static_cast<int>(i);
    return -1;
}

} // namespace

std::uint32_t ObjectTag::intern(std::string_view text) {
    if (const int known = tagNumber(text); known >= 0)
        return static_cast<std::uint32_t>(known);
    auto& table = tagTable();
    TagEntry& entry = table.emplace_back();
    entry.text = std::string(text);
    entry.found.reserve(kTaggedReserve); // as objects are tagged, so a crowd switched on grows nothing
    return static_cast<std::uint32_t>(table.size() - 1);
}

void ObjectTag::touch(std::uint32_t id) {
    ++tagTable()[id].version;
}

ObjectTag& ObjectTag::operator=(std::string_view text) {
    const std::uint32_t next = intern(text);
    // The old tag's kept answer may still list this object and the new tag's lacks it, so both go
    // stale.
    touch(m_id);
    touch(next);
    m_id = next;
    return *this;
}

std::string_view ObjectTag::view() const {
    return tagTable()[m_id].text;
}

SceneObject::SceneObject(std::string name_) : name(std::move(name_)) {}

SceneObject::~SceneObject() {
    ObjectTag::touch(tag.id()); // no kept answer may point at it any more
}

void SceneObject::touchTagsBelow() const {
    ObjectTag::touch(tag.id());
    for (const auto& c : m_children)
        c->touchTagsBelow();
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->m_parent)
        o = o->m_parent;
    return *o;
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

std::size_t SceneObject::siblingIndex() const {
    if (m_parent) {
        const auto& siblings = m_parent->m_children;
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == this)
                return i;
    } else if (m_scene) {
        const auto& roots = m_scene->roots();
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == this)
                return i;
    }
    // An object with neither parent nor scene also reports 0, the same as a first child.
    return 0;
}

void SceneObject::setAsLastSibling() {
    // With no parent and no scene, m_children stands in as a marker for "no siblings", since a
    // reference cannot be null.
    auto& siblings = m_parent ? m_parent->m_children : (m_scene ? m_scene->m_roots : m_children);
    if (&siblings == &m_children)
        return; // not placed anywhere yet
    const auto at =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == this; });
    // Already last means nothing changes, so tags and stamps stay as they are. Otherwise moving B
    // in A, B, C, D gives A, C, D, B, and the others keep their order.
    if (at == siblings.end() || at + 1 == siblings.end())
        return;
    // The parent stays: no shape needs to look for a new body, so the hierarchy version stays too.
    std::rotate(at, at + 1, siblings.end());
    touchTagsBelow();
    if (m_parent)
        m_parent->structureChanged();
    if (m_inWorld)
        Engine::current().orderMovedLast(*this);
}

void SceneObject::attachBehaviour(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& b = *behaviour;
    b.m_object = this;
    m_behaviours.push_back(std::move(behaviour));
    m_behaviourHooks |= b.hooks();
    structureChanged();
    if (m_inWorld)
        Engine::current().markOrderDirty();
    // Comes last, so code run by activation finds the behaviour already owned, stamped and counted
    // in the hook bits.
    if (m_activeInHierarchy)
        b.activate();
}

void SceneObject::structureChanged() {
    // The counter is shared by all objects and only climbs. Siblings outside the changed path keep
    // their stamps, so what is kept about them still holds.
    const std::uint64_t stamp = ++s_lastStructureStamp;
    for (SceneObject* o = this; o; o = o->m_parent)
        o->m_structureStamp = stamp;
}

void SceneObject::setActive(bool value) {
    if (m_activeSelf == value)
        return;
    m_activeSelf = value;
    // Outside the world only the flag is recorded; joinWorld() works out the effective state
    // later.
    if (!m_inWorld)
        return;
    refreshActive(m_parent ? m_parent->m_activeInHierarchy : true);
}

bool SceneObject::isUnloading() const {
    const Scene* home = scene();
    return home && home->isUnloading();
}

void SceneObject::refreshActive(bool parentActive) {
    // A dying scene wakes nothing: its teardown must not start what it is ending.
    const bool should = parentActive && m_activeSelf && m_inWorld && !isUnloading();
    // The children's states follow from this one, so no change here ends the walk. Switching on a
    // child of an inactive parent stops at this point: should is false, and the state already was.
    if (should == m_activeInHierarchy)
        return;
    // Written before any hook runs, so a hook that calls setActive() on this object is handled as
    // a new change and the loop below can see its result.
    m_activeInHierarchy = should;
    FrameTrace::note(should ? FrameEvent::activation : FrameEvent::deactivation);
    ObjectTag::touch(tag.id());
    // Index loops throughout: a hook may add behaviours or children, or switch this object off.
    for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
        if (should) {
            // An earlier behaviour's hook switched this object off. Going on would activate the
            // remaining behaviours on an inactive object.
            if (!m_activeInHierarchy)
                break;
            m_behaviours[i]->activate();
        } else {
            m_behaviours[i]->deactivate();
        }
    }
    // The current flag is passed on, not `should`, because a hook may have flipped it since.
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->refreshActive(m_activeInHierarchy);
}

void SceneObject::joinWorld(Scene* scene) {
    // Null means the caller has set the links itself, as addChild() and setParent() do.
    if (scene)
        m_scene = scene;
    // Mark the whole tree first, then activate from the top, so that an awake sees its children.
    auto mark = [](auto& self, SceneObject& o) -> void {
        o.m_inWorld = true;
        for (auto& c : o.m_children)
            self(self, *c);
    };
    mark(mark, *this);
    Engine::current().orderJoined(*this);
    refreshActive(m_parent ? m_parent->m_activeInHierarchy : true);
}

void SceneObject::leaveWorld() {
    // This switches off the whole subtree while it still counts as in the world; the recursion
    // then mainly clears the flags.
    refreshActive(false);
    m_inWorld = false;
    for (auto& c : m_children)
        c->leaveWorld();
}

void SceneObject::runDestroyCallbacks() {
    refreshActive(false);
    for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
        Behaviour& b = *m_behaviours[i];
        // refreshActive() returns early when the object was already inactive, so deactivation is
        // asked for here in either case, ahead of onDestroy.
        b.deactivate();
        if (b.m_awoken)
            b.onDestroy();
    }
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->runDestroyCallbacks();
    // Falls after the children's callbacks, which therefore run while their parent still counts as
    // in the world.
    m_inWorld = false;
}

SceneObject& SceneObject::addChild(std::unique_ptr<SceneObject> childObject) {
    SceneObject& c = *childObject;
    c.m_parent = this;
    c.m_scene = nullptr;
    m_children.push_back(std::move(childObject));
    structureChanged();
    if (m_inWorld)
        c.joinWorld(nullptr);
    return c;
}

SceneObject& SceneObject::createChild(std::string childName) {
    return addChild(std::make_unique<SceneObject>(std::move(childName)));
}

std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject* c) {
    auto it = std::find_if(m_children.begin(), m_children.end(), [c](const auto& p) { return p.get() == c; });
    if (it == m_children.end())
        return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    m_children.erase(it);
    owned->m_parent = nullptr;
    structureChanged();
    return owned;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == m_parent)
        return;
    // Walks up from the destination. Meeting this object there would close a loop, with the branch
    // owning itself and cut off from its scene; moving an object under itself is caught the same
    // way.
    for (const SceneObject* p = newParent; p; p = p->m_parent)
        if (p == this) {
            log::warn("cannot move \"{}\" under its own descendant \"{}\"", name, newParent->name);
            return;
        }
    ++s_hierarchyVersion;
    touchTagsBelow();
    // Pose and scene are read before detaching, since both depend on the parents the object is
    // about to lose.
    const Vec3 worldPos = m_transform.position();
    const Quat worldRot = m_transform.rotation();
    Scene* homeScene = scene();
    std::unique_ptr<SceneObject> self =
        m_parent ? m_parent->detachChild(this) : (homeScene ? homeScene->detachRoot(this) : nullptr);
    if (!self) {
        log::error("\"{}\" has no owner to move from", name);
        return;
    }
    const bool wasInWorld = m_inWorld;
    // Moving the unique_ptr does not move the object, so this pointer stays valid after `self` is
    // emptied.
    SceneObject* me = self.get();
    if (newParent) {
        me->m_parent = newParent;
        newParent->m_children.push_back(std::move(self));
        newParent->structureChanged();
    } else {
        // A child whose old tree belonged to no scene becomes a root of the active one.
        Scene* target = homeScene ? homeScene : &Engine::current().activeScene();
        me->m_scene = target;
        target->m_roots.push_back(std::move(self));
    }
    if (keepWorldPose)
        m_transform.setWorldPoseSilently(worldPos, worldRot);
    // A root is in the world only when its scene is live, so moves within a scene still being
    // built wake nothing.
    const bool nowInWorld = newParent ? newParent->m_inWorld : (scene() && scene()->isLive());
    if (nowInWorld && !wasInWorld) {
        joinWorld(nullptr);
    } else if (!nowInWorld && wasInWorld) {
        leaveWorld();
    } else {
        // Staying on the same side can still change the state: going from an active parent to an
        // inactive one switches the object off.
        refreshActive(m_parent ? m_parent->m_activeInHierarchy : true);
    }
    // Within the world the behaviours are spliced to their new place, and joining it has spliced
    // them in; leaving it (where the order must drop them before they can go) takes a fresh walk.
    if (m_inWorld && wasInWorld)
        Engine::current().orderMovedLast(*this);
    else if (wasInWorld && !m_inWorld)
        Engine::current().markOrderDirty();
    m_transform.setLocalPosition(m_transform.localPosition()); // tell a body it moved
}

SceneObject* SceneObject::findChild(std::string_view childName) const {
    for (const auto& c : m_children)
        if (c->name == childName)
            return c.get();
    return nullptr;
}

SceneObject* SceneObject::find(std::string_view path) const {
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) {
        // A direct child wins over a deeper one of the same name; after that the search goes down
        // child by child.
        if (SceneObject* direct = findChild(path))
            return direct;
        for (const auto& c : m_children)
            if (SceneObject* deep = c->find(path))
                return deep;
        return nullptr;
    }
    // "Arm/Hand" takes the first direct child named "Arm", then looks for "Hand" at any depth
    // below it. If that fails, a second child named "Arm" is not tried.
    SceneObject* next = findChild(path.substr(0, slash));
    return next ? next->find(path.substr(slash + 1)) : nullptr;
}

void SceneObject::collectBehaviours(std::vector<Behaviour*>& out) const {
    for (const auto& b : m_behaviours)
        out.push_back(b.get());
    for (const auto& c : m_children)
        c->collectBehaviours(out);
}

void SceneObject::runBuilt() {
    // Index loops: the hook may fill its own lists, never this tree's.
    for (std::size_t i = 0; i < m_behaviours.size(); ++i)
        m_behaviours[i]->built();
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->runBuilt();
}

void SceneObject::dontDestroyOnLoad() {
    Engine::current().keepAcrossScenes(root());
}

namespace {
// Walks the scenes depth first, parents before children, and stops at the first match. An inactive
// object ends its branch, as its descendants are inactive too.
template <class F> SceneObject* searchActive(F&& match) {
    auto visit = [&](auto& self, SceneObject& o) -> SceneObject* {
        if (!o.activeInHierarchy())
            return nullptr;
        if (match(o))
            return &o;
        for (const auto& c : o.children())
            if (SceneObject* found = self(self, *c))
                return found;
        return nullptr;
    };
    for (const auto& scene : Engine::current().scenes())
        for (const auto& r : scene->roots())
            if (SceneObject* found = visit(visit, *r))
                return found;
    return nullptr;
}
} // namespace

SceneObject* SceneObject::findWithTag(std::string_view wanted) {
    return searchActive([&](const SceneObject& o) { return o.tag == wanted; });
}

void SceneObject::findAllWithTag(std::string_view wanted, std::vector<SceneObject*>& out) {
    // Looked up without interning, so asking for an unused tag adds no entry.
    const int id = tagNumber(wanted);
    if (id < 0)
        return; // no object was ever tagged so
    TagEntry& entry = tagTable()[static_cast<std::size_t>(id)];
    const Engine* engine = &Engine::current();
    // A tag at version 7 that was walked at 7 is answered from the kept list; destroying one
    // carrier makes it 8, and the next call walks again. Another current engine also forces a
    // walk, as its scenes differ.
    if (entry.walkedAt != entry.version || entry.walkedIn != engine) {
        entry.found.clear();
        const auto number = static_cast<std::uint32_t>(id);
        searchActive([&](SceneObject& o) {
            if (o.tag.id() == number)
                entry.found.push_back(&o);
            // Reports no match on purpose, so the walk goes on to the remaining active objects.
            return false;
        });
        entry.walkedAt = entry.version;
        entry.walkedIn = engine;
    }
    out.insert(out.end(), entry.found.begin(), entry.found.end());
}

SceneObject* SceneObject::findByName(std::string_view wanted) {
    return searchActive([&](const SceneObject& o) { return o.name == wanted; });
}

void SceneObject::destroy(SceneObject* object) {
    // The flag is set at once while removal waits, so a second call for the same object does not
    // queue it twice.
    if (!object || object->m_destroyQueued)
        return;
    object->m_destroyQueued = true;
    Engine::current().queueDestroy(*object);
}

void SceneObject::destroy(Behaviour* behaviour) {
    if (!behaviour || behaviour->m_destroyQueued)
        return;
    behaviour->m_destroyQueued = true;
    Engine::current().queueDestroy(*behaviour);
}

SceneObject& SceneObject::spawn(std::unique_ptr<SceneObject> object) {
    // If the active scene is live, the object's activation hooks run inside this call, before the
    // caller gets the reference.
    return Engine::current().activeScene().addRoot(std::move(object));
}

SceneObject& SceneObject::spawn(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    return parent ? parent->addChild(std::move(object)) : spawn(std::move(object));
}

} // namespace platform
