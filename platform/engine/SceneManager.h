// Loading scenes by name. Scenes are builders registered by the game's content; a single-mode
// load destroys every object not kept across scenes and builds the named scene in their place.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Scene;

/// An asynchronous load in progress. Progress climbs to 0.9 while loading; the scene is switched
/// in at the end of a frame once it is ready and activation is allowed; then isDone is true.
class SceneLoad {
  public:
    explicit SceneLoad(std::string sceneName) : m_sceneName(std::move(sceneName)) {}

    bool allowSceneActivation = true;
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    const std::string& sceneName() const { return m_sceneName; }

  private:
    friend class Engine;
    std::string m_sceneName;
    float m_progress = 0.0f;
    bool m_done = false;
};

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    using LoadedListener = std::function<void(Scene&)>;

    /// Frames an asynchronous load takes before it is ready to switch in.
    static constexpr int kAsyncLoadFrames = 8;

    /// Registers (or replaces) the builder of a named scene.
    static void registerScene(std::string name, Builder builder);
    static bool hasScene(std::string_view name);
    /// Loads a scene in single mode at the end of this frame. An unknown name is logged and
    /// refused (false).
    static bool loadScene(std::string_view name);
    /// Starts an asynchronous single-mode load; nullptr (logged) for an unknown name.
    static std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
    static bool isLoading();
    static std::string activeSceneName();

    /// Called after each load, once the new scene's objects have had awake and onEnable.
    static int addLoadedListener(LoadedListener listener);
    static void removeLoadedListener(int id);

    static const Builder* builder(std::string_view name);
};

} // namespace platform
