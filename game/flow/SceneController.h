// The scene loader: a long-lived singleton that loads scenes by name asynchronously behind a
// loader overlay ("loading..." and the percentage), stops the music before each load and puts
// the time scale back to 1 after every load, whoever started it.
#pragma once

#include "game/flow/SceneNames.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class SceneLoad;
class SceneObject;
class UiText;
} // namespace platform

namespace game {

class SceneController : public platform::Behaviour {
  public:
    /// Which menu page is wanted when "Menu" is next shown.
    enum class Menu { MainMenu = 0, SubMenu = 1, SettingMenu = 2, ArrowMenu = 3, LevelMenu = 4 };

    static inline platform::Ref<SceneController> s;
    /// The scene the first start hands over to: "Menu" unless the command line asked for another
    /// (set before the start-up scene loads). A level scene also becomes the selected level.
    static inline std::string firstScene = kMenuScene;

    int rate = 0; // settings key "Rate" at creation; 1: already rated
    bool showRateWindow = false;
    float playingTime = 0.0f; // seconds of play counted by the rate timer
    Menu menu = Menu::MainMenu;
    platform::UiText* progressText = nullptr;       // the overlay's progress line (authored)
    platform::SceneObject* canvas = nullptr;        // the loader overlay
    std::shared_ptr<platform::SceneLoad> operation; // the load in progress, none when idle
    std::string levelName = "MainMenu";

    void awake() override;
    /// Hands over to firstScene once every object of the start-up scene exists. That load shows
    /// the loader's first frame only: its other frames are held (not drawn, not paced), so the
    /// first screen follows as soon as it is built. Later loads show every frame.
    void start() override;
    void onDisable() override;
    void onDestroy() override;
    /// The rate timer: counts scaled frame time until more than 300 s of play, then, in "Menu",
    /// schedules rateWindow() 2 s later; at most once per run, never once rated.
    void lateUpdate() override;
    /// Opens the popup's rate window, if the scene is still "Menu" and has a popup; otherwise the
    /// offer waits for the next "Menu".
    void rateWindow();

    /// Starts an asynchronous load of `name` behind the overlay. Refused (logged) while another
    /// load runs.
    void loadLevelName(std::string_view name);
    void loadLevel(std::string_view level);
    /// "loading..." then progress x 100 cut to an integer, then "%"; not clamped.
    void UpdateProgressUI(float progress);

    static std::string progressLine(float progress);

  private:
    bool refuseWhileLoading(std::string_view name) const;
    void beginLoad();
    platform::Routine load();
    void setOverlayActive(bool active);
    void holdFrames(bool hold);

    int m_loadedListener = 0;
    bool m_handingOver = false; // the next load is the start-up's hand-over
    bool m_holding = false;
    int m_heldFrameRate = 0; // the frame rate to go back to after held frames
};

/// A scene-fade holder: child 0 fades in, child 1 fades out; the fade-out shows each time the
/// holder becomes active.
class SceneFade : public platform::Behaviour {
  public:
    static inline platform::Ref<SceneFade> s;
    platform::SceneObject* fadeInObj = nullptr;
    platform::SceneObject* fadeOutObj = nullptr;

    void awake() override;
    void onEnable() override;
    void fadeIn();
};

} // namespace game
