/*
 * Connects a UI button to the player's jump. start registers a listener on the button beside it,
 * and each click checks the game state before reaching the current player input.
 */
#include "game/player/JumpOnPress.h"

#include "game/flow/GameController.h"
#include "game/player/PlayerInputController.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"

namespace game {

void JumpOnPress::start() {
    button = getBehaviour<platform::UiButton>();
    if (!button)
        return;
    // The listener tests this reference, so a click arriving after the behaviour is gone does
    // nothing.
    platform::Ref<JumpOnPress> self(this);
    button->addListener([self] {
        if (self)
            self->click();
    });
}

void JumpOnPress::click() {
    // A won, lost or paused level stays as it is.
    const GameController* gc = GameController::s.get();
    if (!gc || gc->state != GameController::State::play)
        return;
    if (PlayerInputController* player = PlayerInputController::s.get())
        player->jump();
}

} // namespace game
