// The player's actions and the devices that ask for them. Keys are bound by scancode (their
// place on the keyboard) and kept in the settings store under "Key <Action>"; a game controller
// has one fixed layout. Gameplay asks GameInput for an action, never for a key or a button, so a
// rebinding reaches every reader at once.
#pragma once

#include "platform/core/Math.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class GameAction { left, right, jump, switchWeapon, reload, pause, grenade, mine, shield };

class KeyBindings {
  public:
    static constexpr int kActionCount = 9;
    static constexpr std::array<GameAction, kActionCount> kActions{
        GameAction::left,         GameAction::right,  GameAction::jump,
        GameAction::switchWeapon, GameAction::reload, GameAction::pause,
        GameAction::grenade,      GameAction::mine,   GameAction::shield};

    /// The action's name on the controls page ("Left", "Switch Weapon").
    static std::string_view label(GameAction action);
    /// Its settings key ("Key Left").
    static std::string_view settingsKey(GameAction action);
    static platform::Key defaultKey(GameAction action);
    /// The bound key: the stored one, or the default when none (or a bad one) is stored.
    static platform::Key key(GameAction action);
    /// The action bound to `key`, if any.
    static std::optional<GameAction> actionOf(platform::Key key);

    enum class BindResult { bound, alreadyBound, reserved };
    /// Binds `key` to `action` and stores it. Refused when another action holds the key
    /// (`holder` says which) or the key belongs to the window (F11 toggles fullscreen).
    static BindResult bind(GameAction action, platform::Key key, GameAction* holder = nullptr);
    /// Every action back to its default key.
    static void resetToDefaults();

  private:
    static const std::array<platform::Key, kActionCount>& current();
};

/// How a finger aims on a touch screen: where it touches the field (direct: the shot goes there),
/// or by dragging the aim stick at the lower right, which aims the way it is pushed and fires
/// while held (stick). Kept in the settings store under "Touch Aim": 0 direct (the default), 1 stick.
enum class TouchAimMode { direct, stick };

class TouchAim {
  public:
    static constexpr const char* kKey = "Touch Aim";
    /// The stored mode; anything but 1 reads as direct.
    static TouchAimMode mode();
    static void setMode(TouchAimMode mode);
    /// The mode's name on the controls page ("DIRECT", "STICK").
    static std::string_view label(TouchAimMode mode);
};

/// Actions as this frame asks for them, from the bound keys and the playing game controller.
/// Pad layout: left stick and d-pad move, A jumps, a shoulder switches weapons, X reloads, Start
/// pauses, Y throws a grenade, B lays a mine, the left trigger raises the shield; the right stick
/// aims and the right trigger fires.
class GameInput {
  public:
    /// The left stick moves past this much sideways.
    static constexpr float kMoveDeadZone = 0.35f;
    /// The right stick aims past this far from its centre; inside it the aim stays where it was.
    static constexpr float kAimDeadZone = 0.3f;

    /// The pad control that asks for an action (the first of two, for the shoulders and the
    /// d-pad beside the stick) and its name on a prompt ("Y", "LT").
    struct PadControl {
        platform::PadButton button = platform::PadButton::a;
        bool trigger = false; // the left trigger instead of a button
        std::string_view glyph;
    };
    static PadControl padControl(GameAction action);

    static bool held(GameAction action);
    /// Went down this frame (a key or a button; a stick never presses).
    static bool pressed(GameAction action);
    /// The right stick's direction as a unit vector when it is past the dead zone.
    static std::optional<platform::Vec2> aimDirection();
    static bool fireHeld();
    static bool firePressed();
};

} // namespace game
