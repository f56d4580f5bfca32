// A flier's dive: attackingDelay after EnemyAI starts an attack, the attack zone (child 2) goes
// on, gravity goes off and one force pulls the flier toward where the range ray found the
// player, stronger the farther that point. attackingReturnTime later the attack ends and gravity
// comes back. A dying flier does not dive.
#pragma once

#include "platform/engine/Behaviour.h"

namespace platform {
class Body;
}

namespace game {

class EnemyAI;
class EnemyHitController;

class FlyingAttack : public platform::Behaviour {
  public:
    float attackingDelay = 0.3f;
    float attackingReturnTime = 1.0f;
    bool isAttacking = false;
    float attackSpeed = 50.0f; // newtons per unit of distance to the target point
    EnemyAI* ai = nullptr;
    float secondsDelay = 0.0f;
    float secondsReturn = 0.0f;
    float originalGravity = 1.0f; // the body's gravity scale at creation

    void awake() override;
    /// Clears the dive, stops the body and gives it back its gravity.
    void onEnable() override;
    void lateUpdate() override;

  private:
    void dive();
    platform::Body* m_body = nullptr;
    EnemyHitController* m_hit = nullptr;
};

} // namespace game
