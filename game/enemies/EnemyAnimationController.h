// Sets the enemy's animation parameters: "IsWalking" and the trigger "Attack". Each call does
// nothing on an enemy without an animator.
#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

class Animator;

class EnemyAnimationController : public platform::Behaviour {
  public:
    game::Animator* anim = nullptr;
    float prevX = 0.0f; // the body's x at start; nothing reads it

    void start() override;
    void walk(bool isWalking);
    void stopWalk();
    void attack();
    void hit() {}
};

} // namespace game
