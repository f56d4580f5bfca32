/*
 * Plays a strike from the frame EnemyAI raises its isAttacking flag, with no wind-up. The zone
 * goes on at once, then two timers run side by side: one ends the strike and lowers both flags,
 * the other shows the slash once. Both timers advance only while this class's own isAttacking is
 * set.
 */
#include "game/enemies/MeleeAttack.h"

#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyHitController.h"
#include "game/enemies/MissingSingleton.h"
#include "game/pools/PooledParticles.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace game {

int MeleeAttack::effectSlot(AttackParticle particle) {
    switch (particle) {
    case AttackParticle::deathSlash:
        return PooledParticles::DEATH_SLASH;
    case AttackParticle::sunSlash:
        return PooledParticles::SUN_SLASH;
    case AttackParticle::frost:
        return PooledParticles::FROST_SLASH;
    case AttackParticle::none:
    case AttackParticle::darkslash:
        break;
    }
    // Covers darkslash as well as none: lateUpdate still times a darkslash, and showSlash then
    // spawns nothing.
    return -1;
}

void MeleeAttack::start() {
    ai = getBehaviour<EnemyAI>();
    m_hit = getBehaviour<EnemyHitController>();
}

void MeleeAttack::onEnable() {
    isAttacking = false;
    secondsReturn = 0.0f;
    particleSecs = 0.0f;
    showParticle = false;
    if (ai)
        ai->isAttacking = false;
}

void MeleeAttack::lateUpdate() {
    if (!ai)
        return;
    if (ai->isAttacking && !isAttacking) {
        // Death is checked only before a strike starts; this code does not cut short one already
        // running.
        if (m_hit && m_hit->isDie)
            return;
        if (platform::SceneObject* zone = object().child(EnemyHitController::kAttackZoneChild))
            zone->setActive(true);
        isAttacking = true;
        particleSecs = 0.0f;
        showParticle = false;
    } else if (!isAttacking) {
        return;
    }
    const float dt = platform::Time::deltaTime;
    secondsReturn += dt;
    if (secondsReturn >= attackingReturnTime) {
        secondsReturn = 0.0f;
        isAttacking = false;
        ai->isAttacking = false;
    }
    if (attackParticle == AttackParticle::none)
        return;
    particleSecs += dt;
    // Reached even in the frame that ends the strike, so a slash due at that moment still shows:
    // with both times at 0.5 s it appears in the last frame. A particleDelay that runs past that
    // frame shows no slash.
    if (particleSecs >= particleDelay && !showParticle) {
        showSlash();
        showParticle = true;
    }
}

void MeleeAttack::showSlash() {
    const int slot = effectSlot(attackParticle);
    if (slot < 0)
        return;
    auto* particles = levelSingleton(PooledParticles::pooled, "the particle pool");
    if (!particles)
        return;
    const platform::SceneObject& at = attackParticlePos ? *attackParticlePos : object();
    particles->spawn(slot, at.transform().position(), transform().rotation());
}

} // namespace game
