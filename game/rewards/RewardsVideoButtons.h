// The two buttons of the rewards-video window.
#pragma once

#include "platform/engine/Behaviour.h"

namespace platform {
class UiButton;
}

namespace game {

/// Closes the popup window on the button's grandparent and sets the level playing again.
class PlayRewardsVideoOnClick : public platform::Behaviour {
  public:
    platform::UiButton* button = nullptr;
    void start() override;
    void click();
};

/// The show-video button: no reward is paid for a watched video, so its click does nothing.
class ShowRewardsVideoOnClick : public platform::Behaviour {
  public:
    platform::UiButton* button = nullptr;
    void start() override;
};

} // namespace game
