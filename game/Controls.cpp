/*
 * Turns bound keys and pad controls into answers about actions. kRows holds each action's label,
 * settings key and default key; current() merges it with the store into an array of keys, rebuilt
 * when the store's revision differs. GameInput then joins the bound key with the pad's fixed
 * layout, so its callers need not know which device asked. Rebinding writes only to the store, and
 * the next question reads the new key from there.
 */
#include "game/Controls.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/input/Gamepad.h"

#include <cmath>
#include <string>

namespace game {

using platform::Gamepad;
using platform::Input;
using platform::Key;
using platform::PadAxis;
using platform::PadButton;

namespace {
struct ActionRow {
    GameAction action;
    std::string_view label;
    const char* settingsKey;
    Key defaultKey;
};

// One row per action; the controls page lists them in this order.
constexpr std::array<ActionRow, KeyBindings::kActionCount> kRows{{
    {GameAction::left, "Left", "Key Left", Key::A},
    {GameAction::right, "Right", "Key Right", Key::D},
    {GameAction::jump, "Jump", "Key Jump", Key::W},
    {GameAction::switchWeapon, "Switch Weapon", "Key Switch", Key::Tab},
    {GameAction::reload, "Reload", "Key Reload", Key::R},
    {GameAction::pause, "Pause", "Key Pause", Key::Escape},
    {GameAction::grenade, "Grenade", "Key Grenade", Key::Q},
    {GameAction::mine, "Mine", "Key Mine", Key::E},
    {GameAction::shield, "Shield", "Key Shield", Key::F},
}};

// Indexes by the enum's number, so kRows must stand in the order of GameAction: shield is 8 and
// has to be the ninth row. A row out of place would hand out another action's label, settings key
// and default.
const ActionRow& row(GameAction action) {
    return kRows[static_cast<std::size_t>(action)];
}

// Both ends are excluded: SDL_SCANCODE_UNKNOWN means no key, and SDL_NUM_SCANCODES is one past the
// last code. Stored numbers pass through here before they are cast to Key.
bool validScancode(int code) {
    return code > SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES;
}
} // namespace

std::string_view KeyBindings::label(GameAction action) {
    return row(action).label;
}

std::string_view KeyBindings::settingsKey(GameAction action) {
    return row(action).settingsKey;
}

Key KeyBindings::defaultKey(GameAction action) {
    return row(action).defaultKey;
}

const std::array<Key, KeyBindings::kActionCount>& KeyBindings::current() {
    // Read once per change of the store, not once per question: gameplay asks every frame.
    static std::array<Key, kActionCount> keys{};
    static unsigned readAt = ~0u;
    if (readAt == platform::Settings::revision())
        return keys;
    readAt = platform::Settings::revision();
    for (const ActionRow& r : kRows) {
        // With nothing stored this yields the default, so the warning below is for a number that
        // is present but out of range. Because the result is cached, a bad entry is logged once
        // per revision and not every frame.
        const int stored = platform::Settings::getInt(r.settingsKey, static_cast<int>(r.defaultKey));
        Key k = r.defaultKey;
        if (validScancode(stored))
            k = static_cast<Key>(stored);
        else
            platform::log::warn("setting \"{}\" is no key ({}); using the default", r.settingsKey, stored);
        keys[static_cast<std::size_t>(r.action)] = k;
    }
    return keys;
}

Key KeyBindings::key(GameAction action) {
    return current()[static_cast<std::size_t>(action)];
}

// bind() refuses a key that is taken, but a hand-edited store can still give two actions the same
// one. The earlier in kActions wins: with jump and mine both on E, this answers jump.
std::optional<GameAction> KeyBindings::actionOf(Key key) {
    for (GameAction a : kActions)
        if (KeyBindings::key(a) == key)
            return a;
    return std::nullopt;
}

// `holder` is written only for alreadyBound, so a caller must not read it after the other results.
// Two actions can't trade keys directly: with left on A and right on D, binding left to D is
// refused until right has moved to a free key.
KeyBindings::BindResult KeyBindings::bind(GameAction action, Key key, GameAction* holder) {
    if (!validScancode(static_cast<int>(key)) || key == Key::F11)
        return BindResult::reserved;
    for (GameAction other : kActions) {
        // The action's own key is no conflict, so binding it again to the key it already has
        // succeeds.
        if (other == action || KeyBindings::key(other) != key)
            continue;
        if (holder)
            *holder = other;
        return BindResult::alreadyBound;
    }
    platform::Settings::setInt(row(action).settingsKey, static_cast<int>(key));
    return BindResult::bound;
}

// Removes the entries instead of storing the defaults, so the next read falls back to kRows.
void KeyBindings::resetToDefaults() {
    for (const ActionRow& r : kRows)
        platform::Settings::deleteKey(r.settingsKey);
}

TouchAimMode TouchAim::mode() {
    // Asked every frame by the player's touches: read again only after the store changes.
    static TouchAimMode shown = TouchAimMode::direct;
    static unsigned readAt = ~0u;
    if (readAt != platform::Settings::revision()) {
        readAt = platform::Settings::revision();
        shown = platform::Settings::getInt(kKey, 0) == 1 ? TouchAimMode::stick : TouchAimMode::direct;
    }
    return shown;
}

void TouchAim::setMode(TouchAimMode mode) {
    platform::Settings::setInt(kKey, mode == TouchAimMode::stick ? 1 : 0);
}

std::string_view TouchAim::label(TouchAimMode mode) {
    return mode == TouchAimMode::stick ? "STICK" : "DIRECT";
}

// Describes the layout for prompts only; padHeld() and padPressed() spell out the same layout for
// input. A control that moves has to move in all three, or a prompt will name a button that does
// something else.
GameInput::PadControl GameInput::padControl(GameAction action) {
    switch (action) {
    case GameAction::left:
        return {PadButton::dpadLeft, false, "LEFT"};
    case GameAction::right:
        return {PadButton::dpadRight, false, "RIGHT"};
    case GameAction::jump:
        return {PadButton::a, false, "A"};
    case GameAction::switchWeapon:
        return {PadButton::rightShoulder, false, "RB"};
    case GameAction::reload:
        return {PadButton::x, false, "X"};
    case GameAction::pause:
        return {PadButton::start, false, "START"};
    case GameAction::grenade:
        return {PadButton::y, false, "Y"};
    case GameAction::mine:
        return {PadButton::b, false, "B"};
    case GameAction::shield:
        // The button is just a filler here, and the same one as jump's. Readers must look at
        // `trigger` first or they will take shield for jump.
        return {PadButton::a, true, "LT"};
    }
    return {};
}

namespace {
bool padHeld(GameAction action) {
    if (!Gamepad::connected())
        return false;
    switch (action) {
    case GameAction::left:
        // The stick counts from the dead zone's edge on: x at -0.35 holds left, -0.34 doesn't.
        // Left and right can't both come from the stick, but stick and d-pad together can hold
        // both.
        return Gamepad::getButton(PadButton::dpadLeft) || Gamepad::leftStick().x <= -GameInput::kMoveDeadZone;
    case GameAction::right:
        return Gamepad::getButton(PadButton::dpadRight) || Gamepad::leftStick().x >= GameInput::kMoveDeadZone;
    case GameAction::jump:
        return Gamepad::getButton(PadButton::a);
    case GameAction::switchWeapon:
        return Gamepad::getButton(PadButton::leftShoulder) || Gamepad::getButton(PadButton::rightShoulder);
    case GameAction::reload:
        return Gamepad::getButton(PadButton::x);
    case GameAction::pause:
        return Gamepad::getButton(PadButton::start);
    case GameAction::grenade:
        return Gamepad::getButton(PadButton::y);
    case GameAction::mine:
        return Gamepad::getButton(PadButton::b);
    case GameAction::shield:
        return Gamepad::triggerHeld(PadAxis::leftTrigger);
    }
    return false;
}

// Edges come from buttons and the trigger alone. A stick pushed left therefore makes held(left)
// true while pressed(left) stays false, so movement has to ask held().
bool padPressed(GameAction action) {
    if (!Gamepad::connected())
        return false;
    switch (action) {
    case GameAction::left:
        return Gamepad::getButtonDown(PadButton::dpadLeft);
    case GameAction::right:
        return Gamepad::getButtonDown(PadButton::dpadRight);
    case GameAction::jump:
        return Gamepad::getButtonDown(PadButton::a);
    case GameAction::switchWeapon:
        // Each shoulder has its own edge: pressing one while the other is still down counts as a
        // new press.
        return Gamepad::getButtonDown(PadButton::leftShoulder) ||
               Gamepad::getButtonDown(PadButton::rightShoulder);
    case GameAction::reload:
        return Gamepad::getButtonDown(PadButton::x);
    case GameAction::pause:
        return Gamepad::getButtonDown(PadButton::start);
    case GameAction::grenade:
        return Gamepad::getButtonDown(PadButton::y);
    case GameAction::mine:
        return Gamepad::getButtonDown(PadButton::b);
    case GameAction::shield:
        return Gamepad::triggerDown(PadAxis::leftTrigger);
    }
    return false;
}
} // namespace

// Either device is enough, and the pad is asked only if the key isn't down.
bool GameInput::held(GameAction action) {
    return Input::getKey(KeyBindings::key(action)) || padHeld(action);
}

bool GameInput::pressed(GameAction action) {
    return Input::getKeyDown(KeyBindings::key(action)) || padPressed(action);
}

std::optional<platform::Vec2> GameInput::aimDirection() {
    if (!Gamepad::connected())
        return std::nullopt;
    const platform::Vec2 stick = Gamepad::rightStick();
    // The dead zone is a circle, not a limit per axis: (0.25, 0.25) has length 0.35 and aims,
    // though neither axis reaches 0.3.
    const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    if (length < kAimDeadZone)
        return std::nullopt;
    // Dividing by the length drops how far the stick is pushed: (0.3, 0.4) has length 0.5 and
    // becomes (0.6, 0.8). The check above also keeps a stick at rest from dividing by zero.
    return platform::Vec2{stick.x / length, stick.y / length};
}

// Answers for the pad's right trigger alone; firing has no GameAction and so no key to bind.
bool GameInput::fireHeld() {
    return Gamepad::connected() && Gamepad::triggerHeld(PadAxis::rightTrigger);
}

bool GameInput::firePressed() {
    return Gamepad::connected() && Gamepad::triggerDown(PadAxis::rightTrigger);
}

} // namespace game
