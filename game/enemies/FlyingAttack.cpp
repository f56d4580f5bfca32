/*
 * Runs each dive on two timers around a pair of flags. EnemyAI's isAttacking starts the wind-up,
 * and this class's own isAttacking marks the dive itself. When the return time is up both flags
 * and both timers are cleared, so the next attack begins with a full wind-up.
 */
#include "game/enemies/FlyingAttack.h"

#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyHitController.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Body.h"

namespace game {

void FlyingAttack::awake() {
    m_body = getBehaviour<platform::Body>();
    m_hit = getBehaviour<EnemyHitController>();
    if (m_body)
        originalGravity = m_body->gravityScale();
}

void FlyingAttack::onEnable() {
    ai = getBehaviour<EnemyAI>();
    isAttacking = false;
    if (ai)
        ai->isAttacking = false;
    secondsDelay = 0.0f;
    secondsReturn = 0.0f;
    if (m_body) {
        m_body->setVelocity({});
        m_body->setGravityScale(originalGravity);
    }
}

void FlyingAttack::lateUpdate() {
    if (!ai)
        return;
    const float dt = platform::Time::deltaTime;
    if (ai->isAttacking && !isAttacking) {
        if (m_hit && m_hit->isDie)
            return;
        secondsDelay += dt;
        if (secondsDelay > attackingDelay)
            dive();
    }
    if (!isAttacking)
        return;
    // The frame that starts the dive counts too: with 0.25 s frames and the default times, the
    // dive starts in frame 2 (0.5 > 0.3) and ends in frame 5.
    secondsReturn += dt;
    if (secondsReturn >= attackingReturnTime) {
        secondsDelay = 0.0f;
        secondsReturn = 0.0f;
        isAttacking = false;
        ai->isAttacking = false;
        if (m_body)
            m_body->setGravityScale(originalGravity);
    }
}

void FlyingAttack::dive() {
    if (platform::SceneObject* zone = object().child(EnemyHitController::kAttackZoneChild))
        zone->setActive(true);
    if (m_body) {
        // Old motion is dropped so that only the push steers: a target 2 units away gets 100
        // newtons at the default attackSpeed.
        m_body->setVelocity({});
        m_body->setGravityScale(0.0f);
        const platform::Vec2 toTarget = (ai->targetAttackPos - transform().position()).xy();
        m_body->addForce(toTarget * attackSpeed);
    }
    isAttacking = true;
}

} // namespace game
