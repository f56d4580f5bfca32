// Turns an attack started by EnemyAI into one shot from the enemy-projectile pool: attackingDelay
// after the start (the wind-up) the projectile of bulletType leaves shootPos with the enemy's
// attack power as its damage, and attackingReturnTime after the shot the attack ends. A dying
// enemy fires nothing, and an attack cut short by death is forgotten when the enemy is reused.
// Bosses carry several, each with its own muzzle and wind-up, for a volley.
#pragma once

#include "platform/engine/Behaviour.h"

namespace platform {
class SceneObject;
}

namespace game {

class EnemyAI;
class EnemyHitController;
class EnemyStats;

class RangeAttack : public platform::Behaviour {
  public:
    enum class BulletType {
        blackBrust = 0,
        blackBrust2 = 1,
        fireBall = 2,
        greenDust = 3,
        arrow = 4,
        witchBullet = 5,
        bounce = 6,
        blackSmoke = 7
    };

    platform::SceneObject* shootPos = nullptr; // the muzzle (the enemy itself if unset)
    BulletType bulletType = BulletType::blackBrust;
    float attackingDelay = 0.5f;      // wind-up, seconds from the start of the attack to the shot
    float attackingReturnTime = 0.5f; // seconds from the shot to the end of the attack
    bool isAttacking = false;         // this attack's shot has been fired
    EnemyAI* ai = nullptr;
    float secondsDelay = 0.0f;
    float secondsReturn = 0.0f;

    /// The enemy-projectile pool slot that `type` fires.
    static int slotOf(BulletType type);

    void start() override;
    /// Clears the shot's flag and timers, and the AI's attack with them.
    void onEnable() override;
    void lateUpdate() override;

  private:
    void fire();
    EnemyHitController* m_hit = nullptr;
    EnemyStats* m_stats = nullptr;
};

} // namespace game
