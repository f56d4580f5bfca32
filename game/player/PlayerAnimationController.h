// Drives the player's animator: "IsJumping" while rising, "IsRunning" whenever the character's x
// changed since it last moved (by input or pushed by physics), and the trigger "Shoot".
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class Body;
} // namespace platform

namespace game {
class Animator;
} // namespace game

namespace game {

class PlayerAnimationController : public platform::Behaviour {
  public:
    /// Upward speed above which the character shows its jump.
    static constexpr float kJumpingSpeed = 2.0f;

    platform::Ref<game::Animator> anim;
    float prevX = 0.0f;

    /// Called by the weapon at every shot.
    void shoot();

    void start() override;
    void lateUpdate() override;

  private:
    platform::Body* m_body = nullptr;
};

} // namespace game
