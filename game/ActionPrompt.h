// Button prompts that follow the device in hand. A prompt names what asks for its action on the
// device the player used last: the bound key ("Q", "TAB") for the keyboard and mouse, the pad's
// button ("Y", "LT") for a controller, and nothing for touch, where the on-screen button itself is
// what a finger presses. It changes in the frame after another device gives input, and after a
// rebinding.
#pragma once

#include "game/Controls.h"
#include "platform/engine/Behaviour.h"
#include "platform/input/Input.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class UiImage;
class UiText;
} // namespace platform

namespace game {

/// What a prompt for `action` reads on `device` ("" for touch).
std::string promptText(GameAction action, platform::InputDevice device);

/// On a badge (its first UiImage) whose first child holds the UiText: sets the text, and hides
/// the badge and the text while the player uses touch.
class ActionPrompt : public platform::Behaviour {
  public:
    GameAction action = GameAction::jump;

    void start() override;
    /// Reads the device and the binding; rewrites the text only when either changed.
    void lateUpdate() override;

  private:
    platform::UiImage* m_badge = nullptr;
    platform::UiText* m_text = nullptr;
    std::optional<platform::InputDevice> m_shownDevice;
    platform::Key m_shownKey = platform::Key::A;
};

/// A line that reads differently by device ("PRESS ANY KEY", "PRESS ANY BUTTON", "TAP TO PLAY"),
/// on the same object as its UiText.
class DeviceText : public platform::Behaviour {
  public:
    /// By InputDevice: keyboard, touch, controller.
    std::array<std::string, 3> texts;

    void start() override;
    void lateUpdate() override;

  private:
    platform::UiText* m_text = nullptr;
    std::optional<platform::InputDevice> m_shownDevice;
};

} // namespace game
