/*
 * An attack seen in lateUpdate marks an effect as pending, and the timer then runs until the
 * effect is due, even if the attack has ended by then. With delay 0.5, an attack of 0.2 s still
 * gets its slash just after 0.5 s. Both the mark and the timer are cleared on enabling, so no
 * effect carries over from an earlier life.
 */
#include "game/enemies/EnemyAttackParticle.h"

#include "game/enemies/EnemyAI.h"
#include "game/enemies/MissingSingleton.h"
#include "game/pools/PooledParticles.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace game {

int EnemyAttackParticle::effectSlot(ParticleType type) {
    switch (type) {
    case ParticleType::deathSlash:
        return PooledParticles::DEATH_SLASH;
    case ParticleType::sunSlash:
        return PooledParticles::SUN_SLASH;
    case ParticleType::frost:
        return PooledParticles::FROST_SLASH;
    // This type has no pool slot: the timer still runs its course, but nothing is spawned.
    case ParticleType::darkslash:
        break;
    }
    return -1;
}

void EnemyAttackParticle::start() {
    ai = getBehaviour<EnemyAI>();
}

void EnemyAttackParticle::onEnable() {
    secondsDelay = 0.0f;
    showParticle = false;
}

void EnemyAttackParticle::lateUpdate() {
    if (!ai)
        return;
    if (ai->isAttacking)
        showParticle = true;
    else if (!showParticle)
        return;
    secondsDelay += platform::Time::deltaTime;
    if (secondsDelay <= delay)
        return;
    const int slot = effectSlot(particleType);
    if (slot >= 0)
        if (auto* particles = levelSingleton(PooledParticles::pooled, "the particle pool")) {
            const platform::SceneObject& at = pos ? *pos : object();
            particles->spawn(slot, at.transform().position(), transform().rotation());
        }
    showParticle = false;
    secondsDelay = 0.0f;
}

} // namespace game
