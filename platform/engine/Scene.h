// A loaded scene: the root objects it owns, in scene order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    /// Takes ownership of a root object. While the scene is being built, objects join the world
    /// (awake, onEnable) only once the whole scene exists.
    SceneObject& addRoot(std::unique_ptr<SceneObject> object);
    SceneObject& createRoot(std::string name);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return m_roots; }
    SceneObject* findRoot(std::string_view name) const;
    bool isLive() const { return m_live; }
    /// Being torn down by a single-mode load or by quitting. Its objects still get onDisable and
    /// onDestroy, but nothing in it is switched on any more (an activation is refused), and game
    /// code asks this (SceneObject::isUnloading) to skip reactions meant for play.
    bool isUnloading() const { return m_unloading; }

  private:
    friend class Engine;
    friend class SceneObject;

    std::unique_ptr<SceneObject> detachRoot(SceneObject* object);

    std::string m_name;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
    bool m_live = false;
    bool m_unloading = false;
};

} // namespace platform
