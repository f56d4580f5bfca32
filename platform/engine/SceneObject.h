// A scene object: name, tag, layer, active flag, transform, the behaviours and children it owns.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene;

/// An object's tag. Each distinct text is numbered once, so a lookup by tag can tell cheaply
/// whether anything carrying that tag changed since it last looked.
class ObjectTag {
  public:
    ObjectTag() = default; // "Untagged"
    ObjectTag(std::string_view text) : m_id(intern(text)) {}
    ObjectTag(const ObjectTag&) = delete;
    ObjectTag& operator=(const ObjectTag&) = delete;
    ObjectTag& operator=(std::string_view text);

    std::string_view view() const;
    operator std::string_view() const { return view(); }
    friend bool operator==(const ObjectTag& tag, std::string_view text) { return tag.view() == text; }
    std::uint32_t id() const { return m_id; }

    /// The number of `text`; a text no tag has carried yet is numbered now.
    static std::uint32_t intern(std::string_view text);
    /// Something carrying tag `id` was switched on or off, moved among its siblings or went.
    static void touch(std::uint32_t id);

  private:
    std::uint32_t m_id = 0;
};

class SceneObject : public Tracked {
  public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    std::string name;
    ObjectTag tag;
    int layer = 0;
    /// Set by the physics bridge on objects that carry a body.
    TransformObserver* transformObserver = nullptr;

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    /// Activation and deactivation reach every behaviour below, in order, at once. In a scene
    /// being torn down, switching on only records the flag: nothing there wakes any more.
    void setActive(bool value);

    SceneObject* parent() const { return m_parent; }
    SceneObject& root();
    std::size_t childCount() const { return m_children.size(); }
    SceneObject* child(std::size_t index) const;
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return m_children; }
    /// Takes ownership of `child` as the last child; it joins the world if this object is in it.
    SceneObject& addChild(std::unique_ptr<SceneObject> child);
    SceneObject& createChild(std::string childName);
    /// Moves this object under `newParent` (nullptr: a root of its scene), keeping its world pose.
    void setParent(SceneObject* newParent, bool keepWorldPose = true);
    /// Direct child by name.
    SceneObject* findChild(std::string_view childName) const;
    /// A descendant by a path of names ("Arm/Hand") or, without slashes, any descendant by name.
    SceneObject* find(std::string_view path) const;
    std::size_t siblingIndex() const;
    /// Moves it behind its siblings (the scene's last root for a root), as if it had just joined.
    void setAsLastSibling();

    template <class T, class... Args> T& addBehaviour(Args&&... args);
    template <class T> T* getBehaviour() const;
    template <class T> T* getBehaviourInChildren(bool includeInactive = false) const;
    template <class T> T* getBehaviourInParent() const;
    template <class T> void getBehavioursInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return m_behaviours; }
    /// Whether any of its behaviours (enabled or not) overrides `hook`: kept as behaviours come and
    /// go, so the physics contact filter asks once per pair instead of walking them.
    bool anyBehaviourUses(std::uint8_t hook) const { return (m_behaviourHooks & hook) != 0; }

    Scene* scene() const { return root().m_scene; }
    bool inWorld() const { return m_inWorld; }
    bool isDestroyQueued() const { return m_destroyQueued; }
    /// Its scene is being torn down (a single-mode load or quitting): onDisable should clean up
    /// only, never react as in play (spawn, switch on, write a state).
    bool isUnloading() const;

    /// Keeps this object's root alive across single-mode scene loads.
    void dontDestroyOnLoad();

    /// Counts every change of parent anywhere: a cheap test of whether any hierarchy changed
    /// since a given moment (the physics world re-homes its shapes only then).
    static std::uint32_t hierarchyVersion() { return s_hierarchyVersion; }
    /// Takes a value it never had before whenever a child or a behaviour is added to, removed
    /// from or moved among those of this object or of any object below it (activation and
    /// enabling change nothing here): what is kept about a subtree's make-up holds while this
    /// stays. A new object starts at a value no object had.
    std::uint64_t structureStamp() const { return m_structureStamp; }

    // Lookups over the loaded scenes: active objects only, which is what gameplay code asks for.
    static SceneObject* findWithTag(std::string_view tag);
    /// Appends every active object tagged `tag`, in the order of a walk of the scenes. The last
    /// walk's answer is kept per tag and given again while nothing with that tag has changed
    /// (switched on or off, retagged, moved among its siblings or destroyed).
    static void findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out);
    static SceneObject* findByName(std::string_view name);
    template <class T> static T* findObjectOfType(bool includeInactive = false);

    /// Queues the object for removal at the end of the frame (onDisable, then onDestroy).
    static void destroy(SceneObject* object);
    static void destroy(Behaviour* behaviour);
    /// Adds a new root object to the active scene.
    static SceneObject& spawn(std::unique_ptr<SceneObject> object);
    static SceneObject& spawn(std::unique_ptr<SceneObject> object, SceneObject* parent);

  private:
    static inline std::uint32_t s_hierarchyVersion = 0;
    static inline std::uint64_t s_lastStructureStamp = 0;
    friend class Engine;
    friend class Scene;
    friend class Behaviour;
    friend class Template;

    SceneObject& root() const { return const_cast<SceneObject*>(this)->root(); }
    void attachBehaviour(std::unique_ptr<Behaviour> behaviour);
    /// Restamps this object and every parent up to its root.
    void structureChanged();
    void refreshActive(bool parentActive);
    void joinWorld(Scene* scene);
    void leaveWorld();
    void runDestroyCallbacks();
    std::unique_ptr<SceneObject> detachChild(SceneObject* child);
    void collectBehaviours(std::vector<Behaviour*>& out) const;
    /// Calls built() on every behaviour of the tree, parents first (Template::build).
    void runBuilt();
    template <class T> T* findBehaviourBelow(bool includeInactive) const;
    /// Its order among the tagged changed: every tag in this subtree is touched.
    void touchTagsBelow() const;

    Transform m_transform{*this};
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_inWorld = false;
    bool m_destroyQueued = false;
    std::uint64_t m_structureStamp = ++s_lastStructureStamp;
    SceneObject* m_parent = nullptr;
    Scene* m_scene = nullptr; // set on roots only
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Behaviour>> m_behaviours;
    std::uint8_t m_behaviourHooks = 0; // the union of its behaviours' hooks
};

template <class T, class... Args> T& SceneObject::addBehaviour(Args&&... args) {
    auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *behaviour;
    static constexpr std::uint8_t kHooks = Behaviour::hooksOf<T>();
    ref.Behaviour::m_hooks = kHooks;
    attachBehaviour(std::move(behaviour));
    return ref;
}

template <class T> T* SceneObject::getBehaviour() const {
    for (const auto& b : m_behaviours)
        if (auto* t = dynamic_cast<T*>(b.get()))
            return t;
    return nullptr;
}

template <class T> T* SceneObject::findBehaviourBelow(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy && m_inWorld)
        return nullptr;
    if (auto* t = getBehaviour<T>())
        return t;
    for (const auto& c : m_children)
        if (auto* t = c->findBehaviourBelow<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T> T* SceneObject::getBehaviourInChildren(bool includeInactive) const {
    return findBehaviourBelow<T>(includeInactive);
}

template <class T> T* SceneObject::getBehaviourInParent() const {
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (auto* t = o->getBehaviour<T>())
            return t;
    return nullptr;
}

template <class T>
void SceneObject::getBehavioursInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy && m_inWorld)
        return;
    for (const auto& b : m_behaviours)
        if (auto* t = dynamic_cast<T*>(b.get()))
            out.push_back(t);
    for (const auto& c : m_children)
        c->getBehavioursInChildren(out, includeInactive);
}

template <class T> T* Behaviour::getBehaviour() const {
    return m_object->getBehaviour<T>();
}

} // namespace platform

#include "platform/engine/Engine.h"

namespace platform {
template <class T> T* SceneObject::findObjectOfType(bool includeInactive) {
    return Engine::current().findBehaviour<T>(includeInactive);
}
} // namespace platform
