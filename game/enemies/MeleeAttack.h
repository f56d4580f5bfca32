// Turns an attack started by EnemyAI into a melee strike: switches on the enemy's attack zone
// (child 2, whose contact behaviour hurts the player), ends the attack after attackingReturnTime
// and shows a slash effect particleDelay after the start. A dying enemy starts no strike, and a
// strike cut short by death is forgotten when the enemy is reused.
#pragma once

#include "platform/engine/Behaviour.h"

namespace platform {
class SceneObject;
}

namespace game {

class EnemyAI;
class EnemyHitController;

class MeleeAttack : public platform::Behaviour {
  public:
    enum class AttackParticle { none = 0, deathSlash = 1, darkslash = 2, sunSlash = 3, frost = 4 };

    float attackingReturnTime = 0.5f; // seconds a strike lasts
    bool isAttacking = false;
    AttackParticle attackParticle = AttackParticle::none;
    platform::SceneObject* attackParticlePos = nullptr; // where the slash shows (the enemy if unset)
    float particleDelay = 0.5f;                         // seconds from the start to the slash
    float particleSecs = 0.0f;
    bool showParticle = false;
    EnemyAI* ai = nullptr;
    float secondsReturn = 0.0f;

    /// The particle pool slot of a slash, or -1 for none.
    static int effectSlot(AttackParticle particle);

    void start() override;
    /// Clears the strike's flags and timers, and the AI's attack with them.
    void onEnable() override;
    void lateUpdate() override;

  private:
    void showSlash();
    EnemyHitController* m_hit = nullptr;
};

} // namespace game
