/*
 * Runs one authored action per button: start registers click as the listener, and click plays the
 * sound and then switches on actionClick. Scene changes go through loader and state changes
 * through setRunningState; both log a warning and do nothing when their singleton is absent. The
 * sound and music buttons only mirror the disable flags of their controllers in the off sign.
 */
#include "game/flow/ActionOnClick.h"

#include "game/audio/MusicController.h"
#include "game/audio/SoundController.h"
#include "game/flow/GameController.h"
#include "game/flow/PlayUIController.h"
#include "game/flow/SceneController.h"
#include "game/flow/SceneLoads.h"
#include "game/flow/SceneNames.h"
#include "game/profile/LevelManager.h"
#include "game/rewards/GoogleMobileAdScript.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"

#include <string>

namespace game {

namespace {
using Action = ActionOnClick::ActionClick;

// Callers must test the result: null means the change is dropped, and the warning has already been
// logged here.
SceneController* loader() {
    SceneController* l = SceneController::s.get();
    if (!l)
        platform::log::warn("no scene loader: the button's scene change is ignored");
    return l;
}

void setRunningState(GameController::State state) {
    if (GameController* gc = GameController::s.get()) {
        gc->changeState(state); // a won or lost level stays as it is
        return;
    }
    platform::log::warn("no game state holder in this scene: state change ignored");
}

} // namespace

void ActionOnClick::start() {
    button = getBehaviour<platform::UiButton>();
    if (button) {
        button->addListener([this] { click(); });
    } else {
        platform::log::warn("\"{}\" has no button for its action", object().name);
    }
    updateOffSign();
}

// A missing controller counts as on, so the sign is hidden; for other actions the function returns
// before it touches child 0, which may be something else entirely.
void ActionOnClick::updateOffSign() {
    bool off = false;
    if (actionClick == Action::soundOnOff) {
        off = SoundController::s && SoundController::s->disable;
    } else if (actionClick == Action::musicOnOff) {
        off = MusicController::s && MusicController::s->disable;
    } else {
        return;
    }
    if (platform::SceneObject* sign = object().child(0))
        sign->setActive(off);
}

namespace {
// The advert goes up over the loader; the load does not wait for it.
void showInterstitial() {
    if (GoogleMobileAdScript* ads = GoogleMobileAdScript::Instance())
        ads->ShowInterstitial();
}
} // namespace

// The sound comes before the switch, so it is heard even when the action turns out to do nothing.
void ActionOnClick::click() {
    if (SoundController* sound = SoundController::s.get())
        sound->playSound(SoundController::cBUTTON_CLICK);
    LevelManager* levels = LevelManager::s.get();
    switch (actionClick) {
    case Action::LevelMenu:
        if (SceneController* l = loader()) {
            l->menu = SceneController::Menu::LevelMenu;
            l->loadLevelName(kMenuScene);
        }
        break;
    case Action::MainMenu:
        // The flag is set only once a loader has been found, so a click without one can be tried
        // again, while repeated clicks during a load show no second advert.
        if (m_mainMenuRequested)
            break;
        if (SceneController* l = loader()) {
            m_mainMenuRequested = true;
            showInterstitial();
            l->menu = SceneController::Menu::MainMenu;
            l->loadLevelName(kMenuScene);
        }
        break;
    case Action::Pause:
        setRunningState(GameController::State::pause);
        break;
    case Action::Resume:
        setRunningState(GameController::State::play);
        break;
    case Action::Restart:
        // This comes before the loader lookup, so the freeze is cancelled even if the scene change
        // is then ignored.
        PlayUIController::cancelPendingFreeze();
        if (GoogleMobileAdScript* ads = GoogleMobileAdScript::Instance())
            ads->showAdmobRewardAd();
        // Reloading the active scene by its name lets the same button serve in whichever level it
        // is placed.
        if (SceneController* l = loader())
            l->loadLevelName(platform::SceneManager::activeSceneName());
        break;
    case Action::Next: {
        PlayUIController::cancelPendingFreeze();
        SceneController* l = loader();
        // Leaving here, before the advert, means none is shown when there is nowhere to go.
        if (!l || !levels)
            break;
        showInterstitial();
        // With maxLevel 30, a click on level 29 stores 30 and loads its scene; a click on level 30
        // gives 31, which loads the menu and leaves selectedLevel at 30.
        const int n = levels->selectedLevel + 1;
        if (n > levels->maxLevel) {
            l->loadLevel(kMenuScene);
            break;
        }
        // Stored before the load because GameController::win scores and pays by selectedLevel, so
        // it has to agree with the scene that is opened.
        levels->selectedLevel = n;
        l->loadLevel(levelSceneName(n));
        break;
    }
    case Action::PlayLevel:
        if (SceneController* l = loader(); l && levels)
            l->loadLevelName(levelSceneName(levels->selectedLevel));
        break;
    case Action::goTolevel1:
        if (SceneController* l = loader())
            l->loadLevel("1");
        break;
    case Action::soundOnOff:
    case Action::musicOnOff:
        // Only the sign is refreshed; the disable flags it reads are not changed by this class.
        updateOffSign();
        break;
    // These values have no effect beyond the click sound. Exit is also the default of actionClick,
    // so a button left unset ends up here.
    case Action::Exit:
    case Action::SubMenu:
    case Action::Settings:
    case Action::Play:
    case Action::Disable:
    case Action::DisableParent:
    case Action::DisableParent2:
        break;
    }
}

} // namespace game
