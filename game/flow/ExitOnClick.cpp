/*
 * Two buttons that register click in start: one quits or opens the exit confirmation, the other
 * loads the menu scene.
 */
#include "game/flow/ExitOnClick.h"

#include "game/flow/PopupWindow.h"
#include "game/flow/SceneLoads.h"
#include "game/flow/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"

namespace game {

void ExitOnClick::start() {
    button = getBehaviour<platform::UiButton>();
    if (button)
        button->addListener([this] { click(); });
}

void ExitOnClick::click() {
    if (popup) {
        // The return keeps the game running while the player decides; without a window the code
        // falls through to the quit, so the button still works.
        if (PopupWindow* window = PopupWindow::s.get()) {
            window->exitWindow();
            return;
        }
        platform::log::warn("no popup window to confirm the exit: quitting");
    }
    platform::Runtime::requestQuit();
}

void Temp::start() {
    button = getBehaviour<platform::UiButton>();
    if (button)
        button->addListener([this] { click(); });
}

void Temp::click() {
    loadSceneAsyncOnce(kMenuScene);
}

} // namespace game
