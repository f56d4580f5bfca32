// The on-screen jump button: a click makes the player jump (when it stands on the ground), only
// while the level is in play.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class UiButton;
}

namespace game {

class JumpOnPress : public platform::Behaviour {
  public:
    platform::Ref<platform::UiButton> button;

    /// Registers the click on its own button.
    void start() override;
    void click();
};

} // namespace game
