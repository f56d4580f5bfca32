// The level menu's forward button: "Next" through the first steps, "Play" on the last, which
// brings the loading cover back and loads the chosen level directly.
#pragma once

#include "platform/engine/Behaviour.h"

namespace platform {
class UiButton;
class UiText;
} // namespace platform

namespace game {

class PlayOnClick : public platform::Behaviour {
  public:
    platform::UiText* text = nullptr; // child 0
    platform::UiButton* button = nullptr;

    void start() override;
    void lateUpdate() override;
    /// Step 0 to 1, 1 to 2, and from 2 the level's load (refused while another load runs).
    void click();
};

/// Shows "Level " and the selected level.
class GetSelectedLevel : public platform::Behaviour {
  public:
    platform::UiText* text = nullptr;

    void start() override;
    void lateUpdate() override;
};

/// Sits on the selected level's box: its parent's child number selectedLevel - 1.
class MoveOnSelectedLevel : public platform::Behaviour {
  public:
    void lateUpdate() override;
};

} // namespace game
