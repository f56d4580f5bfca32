// The quit button: quits at once, or asks first in the popup window's exit confirmation.
#pragma once

#include "platform/engine/Behaviour.h"

namespace platform {
class UiButton;
}

namespace game {

class ExitOnClick : public platform::Behaviour {
  public:
    bool popup = false; // ask before quitting
    platform::UiButton* button = nullptr;

    void start() override;
    void click();
};

/// A button that loads "Menu" directly (no loader overlay).
class Temp : public platform::Behaviour {
  public:
    platform::UiButton* button = nullptr;

    void start() override;
    void click();
};

} // namespace game
