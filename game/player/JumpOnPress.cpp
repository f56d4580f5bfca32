#include "game/player/JumpOnPress.h"

#include "game/player/PlayerInputController.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"

namespace game {

void JumpOnPress::start() {
    button = getBehaviour<platform::UiButton>();
    if (!button)
        return;
    platform::Ref<JumpOnPress> self(this);
    button->addListener([self] {
        if (self)
            self->click();
    });
}

void JumpOnPress::click() {
    if (PlayerInputController* player = PlayerInputController::s.get())
        player->jump();
}

} // namespace game
