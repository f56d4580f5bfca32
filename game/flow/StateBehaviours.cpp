#include "game/flow/StateBehaviours.h"

#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"

namespace game {

namespace {
void applyState(GameController::State state) {
    if (GameController* gc = GameController::s.get()) {
        gc->changeState(state);
    } else {
        platform::log::warn("no game state holder in this scene: state change ignored");
    }
}
} // namespace

void ChangeGameState::OnClick() {
    applyState(state);
}

void ChangeGameState::onDisable() {
    // A scene being torn down switches everything off; the level is over then.
    if (GameController::s)
        applyState(state);
}

void ChangeGameState::defineUiMethods() {
    platform::UiMethods::define<ChangeGameState>("OnClick", &ChangeGameState::OnClick);
}

void ChangeStateOnClick::start() {
    button = getBehaviour<platform::UiButton>();
    if (!button) {
        platform::log::warn("\"{}\" has no button to listen to", object().name);
        return;
    }
    button->addListener([this] { click(); });
}

void ChangeStateOnClick::click() {
    applyState(state);
}

void DisableOnState::lateUpdate() {
    if (gameStateIs(state))
        object().setActive(false);
}

} // namespace game
