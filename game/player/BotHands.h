// What the bot's decisions reach: the hands it plays with. DirectBotHands works the player's
// operations and the buttons themselves, as a finger on the field and the HUD does; PadBotHands
// (PadBotHands.h) works a game controller instead. The bot decides the same either way.
#pragma once

#include "platform/core/Math.h"

#include <string_view>

namespace platform {
class UiButton;
}

namespace game {

class PlayerInputController;
class WeaponController;

class BotHands {
  public:
    virtual ~BotHands() = default;
    /// Runs right (left) for this frame.
    virtual void moveRight() = 0;
    virtual void moveLeft() = 0;
    virtual void jump() = 0;
    /// Aims at a world point and fires once.
    virtual void aimAndFire(platform::Vec3 worldPoint) = 0;
    virtual void reload() = 0;
    /// Uses a ready ability ("grenade", "mine", "shield"); whether it was asked for.
    virtual bool useAbility(std::string_view name) = 0;
    /// Presses a UI button (the start panel's Play, a popup's Continue).
    virtual void press(platform::UiButton& button) = 0;
};

/// The player's own operations, called at once.
class DirectBotHands : public BotHands {
  public:
    PlayerInputController* input = nullptr;
    WeaponController* weapons = nullptr;

    void moveRight() override;
    void moveLeft() override;
    void jump() override;
    void aimAndFire(platform::Vec3 worldPoint) override;
    void reload() override;
    bool useAbility(std::string_view name) override;
    void press(platform::UiButton& button) override;
};

} // namespace game
