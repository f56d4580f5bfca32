/*
 * Carries a ranged attack through wind-up, shot and recovery. EnemyAI's isAttacking opens the
 * wind-up, and this class's own flag is set once the shot is due, so one attack fires once. When
 * recovery ends both flags and timers are cleared, which lets a later attack wind up from zero.
 */
#include "game/enemies/RangeAttack.h"

#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyHitController.h"
#include "game/enemies/EnemyStats.h"
#include "game/enemies/MissingSingleton.h"
#include "game/pools/PooledEnemyBullets.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace game {

int RangeAttack::slotOf(BulletType type) {
    switch (type) {
    case BulletType::blackBrust:
        return PooledEnemyBullets::BLACK_BURST;
    case BulletType::blackBrust2:
        return PooledEnemyBullets::BLACK_BURST2;
    case BulletType::fireBall:
        return PooledEnemyBullets::FIRE_BALL;
    case BulletType::greenDust:
        return PooledEnemyBullets::GREEN_DUST;
    case BulletType::arrow:
        return PooledEnemyBullets::ARROW;
    case BulletType::witchBullet:
        return PooledEnemyBullets::WITCH_BULLET;
    case BulletType::bounce:
        return PooledEnemyBullets::BLACK_BOUNCE;
    case BulletType::blackSmoke:
        return PooledEnemyBullets::BLACK_SMOKE;
    }
    // Reached only by a value outside the enum, such as a cast from bad data; it fires the same
    // shot as blackBrust.
    return PooledEnemyBullets::BLACK_BURST;
}

void RangeAttack::start() {
    ai = getBehaviour<EnemyAI>();
    m_hit = getBehaviour<EnemyHitController>();
    m_stats = getBehaviour<EnemyStats>();
}

void RangeAttack::onEnable() {
    isAttacking = false;
    // A wind-up broken off by death leaves its time here. Without this reset, 0.2 s left over
    // would make the reused enemy's first shot come 0.2 s early.
    secondsDelay = 0.0f;
    secondsReturn = 0.0f;
    if (ai)
        ai->isAttacking = false;
}

void RangeAttack::lateUpdate() {
    if (!ai)
        return;
    const float dt = platform::Time::deltaTime;
    if (ai->isAttacking && !isAttacking) {
        // A monster killed in its wind-up lets the shot go with it.
        if (m_hit && m_hit->isDie)
            return;
        secondsDelay += dt;
        if (secondsDelay > attackingDelay) {
            fire();
            // Set even when fire() found no pool, so the attack still runs out and the AI's flag
            // is lowered.
            isAttacking = true;
        }
    }
    if (!isAttacking)
        return;
    secondsReturn += dt;
    if (secondsReturn >= attackingReturnTime) {
        secondsDelay = 0.0f;
        secondsReturn = 0.0f;
        isAttacking = false;
        ai->isAttacking = false;
    }
}

void RangeAttack::fire() {
    auto* pool = levelSingleton(PooledEnemyBullets::pooled, "the enemy-projectile pool");
    if (!pool)
        return;
    const platform::SceneObject& from = shootPos ? *shootPos : object();
    // The shot carries the enemy's attackPower at the moment of firing, or 1 when it has no stats.
    pool->spawn(slotOf(bulletType), from.transform().position(), m_stats ? m_stats->attackPower : 1);
}

} // namespace game
