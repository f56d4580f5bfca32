// The shield bubble, the player object's child 5: switched on by the shield ability, it keeps
// every hit off the player for `timer` seconds and then switches itself off.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <string>

namespace game {

class PlayerHitController;

class Shield : public platform::Behaviour {
  public:
    static constexpr float kBreathsPerSecond = 1.5f;
    /// The last this many seconds the bubble flickers, one flicker per kFlickerSeconds.
    static constexpr float kWarningSeconds = 1.0f;
    static constexpr float kFlickerSeconds = 0.12f;
    static constexpr float kPopSeconds = 0.15f;

    std::string abilitiesName = "shield";
    float timer = 0.0f;   // seconds the shield stays up, from the entry at the first start
    float seconds = 0.0f; // since the shield went up

    /// Takes `timer` from the entry; an unknown entry leaves the authored timer (logged).
    void start() override;
    /// Up: the player's hits stop counting.
    void onEnable() override;
    /// Down again once `timer` seconds have passed.
    void lateUpdate() override;
    /// A shield switched off by anything else (the level's end) takes its protection with it.
    void onDisable() override;

  private:
    PlayerHitController* playerHit() const;
    void showBubble();
};

} // namespace game
