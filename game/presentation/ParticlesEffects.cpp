/*
 * Turns activation, deactivation and touches into pooled effects, and adjusts the emitter on an
 * object. The engine callbacks of ParticlesEffects pick authored effect fields and pass them to
 * showParticle, which spawns at this object's own position; both kinds of contact first go through
 * touched, which decides what was hit. The two smaller behaviours change only an emitter found on
 * their own object.
 */
#include "game/presentation/ParticlesEffects.h"

#include "game/pools/PooledParticles.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collision.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SortingLayers.h"

namespace game {

using platform::SceneObject;

void ParticlesEffects::showParticle(Particles p, SceneObject* parent) {
    PooledParticles* pool = PooledParticles::pooled.get();
    if (p == Particles::none || !pool)
        return;
    const platform::Vec3 pos = transform().position();
    const platform::Quat rot = transform().rotation();
    switch (p) {
    case Particles::smoke:
        pool->spawn(PooledParticles::SMOKE, pos);
        break;
    case Particles::bloodSplatter:
        pool->spawn(PooledParticles::BLOOD_SPLATTER, pos, rot);
        break;
    case Particles::blackHole:
        pool->spawn(PooledParticles::BLACK_HOLE, pos);
        break;
    case Particles::stickyArrow:
        pool->spawn(PooledParticles::STICKY_ARROW, parent, pos, rot);
        break;
    case Particles::redSmoke:
        pool->spawn(PooledParticles::RED_SMOKE, pos);
        break;
    // blackSmoke spawns nothing; none has already returned above.
    case Particles::none:
    case Particles::blackSmoke:
        break;
    }
}

void ParticlesEffects::onEnable() {
    // stickyArrow is spawned with a parent, and an activation has no touched object to offer as
    // one, so it is left out here.
    if (enableParticle != Particles::stickyArrow)
        showParticle(enableParticle, nullptr);
}

void ParticlesEffects::onDisable() {
    if (object().isUnloading())
        return; // a level being left shows no effects into the pool it is destroying
    if (disableParticle != Particles::stickyArrow)
        showParticle(disableParticle, nullptr);
}

void ParticlesEffects::onTriggerEnter(const platform::Collision& collision) {
    touched(collision.object, collision.object);
}

void ParticlesEffects::onCollisionEnter(const platform::Collision& collision) {
    // The effect is parented to the object that owns the body, while the name tests in touched
    // still look at the object that was hit. Without a body the two are the same.
    SceneObject* bodyObject = collision.body ? &collision.body->object() : collision.object;
    touched(collision.object, bodyObject);
}

void ParticlesEffects::touched(SceneObject* other, SceneObject* attachTo) {
    if (!other)
        return;
    // By name, not tag: the ground is whatever object is called "Ground".
    if (other->name == "Ground")
        showParticle(hitGroundParticle, nullptr);
    // The root's name is tested, so a hit on any child of the player counts. This test also runs
    // after a ground match.
    if (other->root().name == "Player")
        showParticle(hitPlayerParticle, attachTo);
}

void DisableParticleLoop::start() {
    onEnable();
}

void DisableParticleLoop::onEnable() {
    if (auto* emitter = getBehaviour<platform::ParticleEmitter>())
        emitter->loop = true;
    startRoutine(stopLooping());
}

platform::Routine DisableParticleLoop::stopLooping() {
    co_await platform::wait(time);
    // Looked up afresh after the wait, so no emitter pointer is held while the routine is
    // suspended.
    if (auto* emitter = getBehaviour<platform::ParticleEmitter>())
        emitter->loop = false;
}

void SortingLayer::start() {
    if (auto* emitter = getBehaviour<platform::ParticleEmitter>()) {
        emitter->setSortingLayer("foreground");
        emitter->orderInLayer = 2;
    }
}

} // namespace game
