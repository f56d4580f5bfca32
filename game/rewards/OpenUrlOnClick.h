// A button that opens a web address outside the game and closes the popup window. As the rate
// window's rate button it also records that the player has rated the game, so the rate window
// is not offered again.
#pragma once

#include "platform/engine/Behaviour.h"

#include <string>

namespace platform {
class UiButton;
}

namespace game {

class OpenUrlOnClick : public platform::Behaviour {
  public:
    std::string url;                      // the address to open (authored from a setting)
    platform::UiButton* button = nullptr; // the button on the same object (found at start if unset)
    bool isRate = false;                  // this is the rate button

    /// Adds click() as a listener of `button`.
    void start() override;
    /// Opens `url`; a rate button stores "Rate" = 1 only when the address did open. Then closes
    /// the popup window.
    void click();
};

} // namespace game
