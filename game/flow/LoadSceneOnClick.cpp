/*
 * Takes a button click through to a scene change: the click sets time running, saves through the
 * managers that exist, and starts a routine that waits and then calls loadScene. The target is
 * worked out only when the wait ends, so it follows the level selected at that moment. Going to
 * the next level also moves LevelManager's selection forward, but only once the load has not been
 * refused.
 */
#include "game/flow/LoadSceneOnClick.h"

#include "game/audio/SoundController.h"
#include "game/flow/PlayUIController.h"
#include "game/flow/SceneLoads.h"
#include "game/flow/SceneNames.h"
#include "game/player/PlayerManager.h"
#include "game/profile/CoinManager.h"
#include "game/profile/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiButton.h"

namespace game {

namespace {
constexpr const char* kRoutine = "loadScene";
}

void LoadSceneOnClick::OnClick() {
    platform::Time::timeScale = 1.0f;
    // A pause panel's freeze still pending would stop the level behind the fading buttons.
    PlayUIController::cancelPendingFreeze();
    if (CoinManager* wallet = CoinManager::c.get())
        wallet->saveCoins();
    if (PlayerManager* player = PlayerManager::p.get())
        player->saveStats();
    cancelInvokes();
    // Stopping a wait already running under this name leaves one load pending, however often the
    // button is pressed.
    stopRoutine(kRoutine);
    if (SoundController* sound = SoundController::s.get())
        sound->playSound(SoundController::cBUTTON_CLICK);
    startRoutine(kRoutine, delayedLoad());
}

platform::Routine LoadSceneOnClick::delayedLoad() {
    const float due = platform::Time::unscaledTime + kLoadDelay;
    co_await platform::waitUntil([due] { return platform::Time::unscaledTime >= due; });
    loadScene();
}

std::string LoadSceneOnClick::targetScene() const {
    LevelManager* levels = LevelManager::s.get();
    if (loadNextLevel) {
        if (!levels)
            return kLevelMenuScene;
        // With maxLevel 10, selected level 9 gives level 10's scene, while 10 gives 11, past the
        // end, and so the menu.
        const int n = levels->selectedLevel + 1;
        return n > levels->maxLevel ? std::string(kLevelMenuScene) : levelSceneName(n);
    }
    if (loadSelectedLevel)
        return "Level-" + std::to_string(levels ? levels->selectedLevel : 1);
    return sceneName;
}

void LoadSceneOnClick::loadScene() {
    // Read before the increment below; afterwards targetScene would count one level too far.
    const std::string target = targetScene();
    if (refuseSecondLoad(target))
        return;
    if (loadNextLevel) {
        LevelManager* levels = LevelManager::s.get();
        if (levels && levels->selectedLevel + 1 <= levels->maxLevel)
            ++levels->selectedLevel;
    }
    loadSceneOnce(target);
}

void LoadSceneOnClick::defineUiMethods() {
    platform::UiMethods::define<LoadSceneOnClick>("OnClick", &LoadSceneOnClick::OnClick);
}

} // namespace game
