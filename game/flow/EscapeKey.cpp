#include "game/flow/EscapeKey.h"

#include "game/flow/GameController.h"
#include "game/flow/PopupWindow.h"
#include "game/flow/SceneLoads.h"
#include "game/flow/SceneNames.h"
#include "platform/input/Input.h"

namespace game {

void EscapeKey::update() {
    if (!platform::Input::getKeyDown(platform::Key::Escape))
        return;
    switch (mode) {
    case Mode::pauseLevel:
        if (GameController* gc = GameController::s.get()) {
            if (gc->state == GameController::State::play)
                gc->state = GameController::State::pause;
            else if (gc->state == GameController::State::pause)
                gc->state = GameController::State::play;
        }
        break;
    case Mode::backToMenu:
        loadThroughLoader(kMenuScene);
        break;
    case Mode::askToQuit:
        if (PopupWindow* popup = PopupWindow::s.get())
            popup->exitWindow();
        break;
    }
}

} // namespace game
