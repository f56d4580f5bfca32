#include "game/flow/SceneController.h"

#include "game/audio/MusicController.h"
#include "game/flow/PopupWindow.h"
#include "game/flow/SceneLoads.h"
#include "game/flow/SceneNames.h"
#include "game/profile/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Display.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

#include <string>

namespace game {

namespace {
constexpr float kLoadedProgress = 0.9f; // a load reports 0.9 when it is ready to switch in
constexpr const char* kRateKey = "Rate";
constexpr float kRateAfterSeconds = 300.0f;
constexpr float kRateWindowDelay = 2.0f;
constexpr const char* kRateScene = kMenuScene;
} // namespace

void SceneController::awake() {
    if (!s) {
        object().dontDestroyOnLoad();
        s = this;
        // Every load, including those that bypass this loader, ends with time running again.
        // A level's texts get their glyphs while it loads, not at the first kill in the fight.
        m_loadedListener = platform::SceneManager::addLoadedListener([](platform::Scene& scene) {
            platform::Time::timeScale = 1.0f;
            if (levelOfScene(scene.name()) > 0)
                if (platform::UiSystem* ui = platform::UiSystem::current())
                    ui->prepareGlyphsOf(scene);
        });
    } else if (s.get() != this) {
        platform::SceneObject::destroy(&object());
    }
    menu = Menu::MainMenu;
    if (auto* overlay = object().getBehaviourInChildren<platform::Canvas>(true))
        canvas = &overlay->object();
    setOverlayActive(false);
    rate = platform::Settings::getInt(kRateKey, 0);
}

void SceneController::start() {
    if (s.get() != this)
        return;
    if (const int level = levelOfScene(firstScene)) {
        if (LevelManager* levels = LevelManager::s.get())
            levels->selectedLevel = level;
    }
    m_handingOver = true;
    loadLevelName(firstScene);
    // When the first screen's pictures are painted or come from an earlier run's, that screen
    // follows within a frame or two: the loader would only flash by, and presenting it costs as
    // much as drawing a frame. It shows while the pictures are painted afresh. The load's routine
    // lets go of the frames when it ends. (A headless run draws no loader either way.)
    const platform::Display* display = platform::Display::current();
    if (operation && display && !display->headless() && platform::SpriteAtlas::nextScreenComesSoon())
        holdFrames(true);
    m_handingOver = false;
}

void SceneController::onDisable() {
    holdFrames(false); // its routine ends here
}

void SceneController::onDestroy() {
    holdFrames(false);
    if (m_loadedListener)
        platform::SceneManager::removeLoadedListener(m_loadedListener);
}

void SceneController::lateUpdate() {
    if (rate == 1 || showRateWindow)
        return;
    if (playingTime <= kRateAfterSeconds) {
        playingTime += platform::Time::deltaTime; // scaled: paused time does not count
        return;
    }
    if (platform::SceneManager::activeSceneName() != kRateScene)
        return;
    invoke(&SceneController::rateWindow, kRateWindowDelay);
    showRateWindow = true;
}

void SceneController::rateWindow() {
    PopupWindow* popup = PopupWindow::s.get();
    if (rate == 1)
        return;
    if (!popup || platform::SceneManager::activeSceneName() != kRateScene) {
        showRateWindow = false; // the menu was left in the two seconds: ask at the next "Menu"
        return;
    }
    popup->rateWindow();
}

std::string SceneController::progressLine(float progress) {
    const int percent = static_cast<int>(progress * 100.0f);
    return "loading..." + std::to_string(percent) + "%";
}

void SceneController::UpdateProgressUI(float progress) {
    if (progressText)
        progressText->setText(progressLine(progress));
}

bool SceneController::refuseWhileLoading(std::string_view name) const {
    if (operation) {
        platform::log::warn("load of \"{}\" refused: \"{}\" is still loading", name, levelName);
        return true;
    }
    // A load started directly (the level menu's Play, a delayed scene button) counts too.
    return refuseSecondLoad(name);
}

void SceneController::setOverlayActive(bool active) {
    if (canvas)
        canvas->setActive(active);
}

void SceneController::loadLevelName(std::string_view name) {
    if (refuseWhileLoading(name))
        return;
    UpdateProgressUI(0.0f);
    setOverlayActive(true);
    levelName = std::string(name);
    beginLoad();
}

// The second name callers use; the two differ only in the order of two steps nothing observes.
void SceneController::loadLevel(std::string_view level) {
    loadLevelName(level);
}

void SceneController::beginLoad() {
    if (MusicController* music = MusicController::s.get())
        music->stop();
    operation = platform::SceneManager::loadSceneAsync(levelName);
    if (!operation) { // unknown scene: logged by the scene manager; stay where we are
        setOverlayActive(false);
        return;
    }
    operation->allowSceneActivation = true;
    startRoutine("load", load());
}

void SceneController::holdFrames(bool hold) {
    if (hold == m_holding)
        return;
    m_holding = hold;
    platform::Display::setHoldingFrames(hold);
    // Pacing a frame that draws nothing would only make the wait longer.
    if (hold) {
        m_heldFrameRate = platform::Time::targetFrameRate;
        platform::Time::targetFrameRate = 0;
    } else if (platform::Time::targetFrameRate == 0) { // unless the new scene chose its own
        platform::Time::targetFrameRate = m_heldFrameRate;
    }
}

platform::Routine SceneController::load() {
    const bool handOver = m_handingOver;
    while (!operation->isDone()) {
        UpdateProgressUI(operation->progress() / kLoadedProgress);
        co_await platform::nextFrame();
        holdFrames(handOver); // from the second frame on: the first one showed the loader
    }
    holdFrames(false);
    operation.reset();
    setOverlayActive(false);
    co_await platform::nextFrame();
}

void SceneFade::awake() {
    s = this;
    fadeInObj = object().child(0);
    fadeOutObj = object().child(1);
}

void SceneFade::onEnable() {
    if (fadeOutObj)
        fadeOutObj->setActive(true);
}

void SceneFade::fadeIn() {
    if (fadeInObj)
        fadeInObj->setActive(true);
}

} // namespace game
