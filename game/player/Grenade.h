// The thrown grenade: it leaves the player's position spinning, ahead of where the player faces,
// bounces along the ground and explodes 3 s after the throw.
#pragma once

#include "game/player/AbilityBlast.h"

namespace game {

class Grenade : public AbilityBlast {
  public:
    static constexpr float kFuseSeconds = 3.0f;
    /// The throw's direction before kThrowSpeed: forward 1.25, up 1.5.
    static constexpr float kForward = 1.25f;
    static constexpr float kUp = 1.5f;
    static constexpr float kThrowSpeed = 20.0f;
    /// The spin: this times the horizontal speed.
    static constexpr float kSpinPerSpeed = -5.0f;

    Grenade() { damage = 10; }

    /// Thrown: the pool has given it the player's rotation, which says which way to throw
    /// (turned about y means facing right).
    void onEnable() override;
};

} // namespace game
