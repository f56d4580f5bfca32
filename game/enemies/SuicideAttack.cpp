/*
 * Counts a wind-up while EnemyAI is attacking and then sets off one blast. lateUpdate adds up
 * frame time, latches isAttacking once the delay has passed, calls blowUp and schedules disable.
 * blowUp plays the effects and takes the monster out of the wave before hurtPlayer looks for the
 * player in the radius. onEnable clears the timers and both attack flags, so a reused monster
 * starts afresh.
 */
#include "game/enemies/SuicideAttack.h"

#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyHitController.h"
#include "game/enemies/EnemyStats.h"
#include "game/enemies/MissingSingleton.h"
#include "game/flow/GameController.h"
#include "game/player/PlayerHitController.h"
#include "game/pools/PooledParticles.h"
#include "game/presentation/CameraController.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Shape.h"

namespace game {

void SuicideAttack::start() {
    ai = getBehaviour<EnemyAI>();
    stats = getBehaviour<EnemyStats>();
    m_hit = getBehaviour<EnemyHitController>();
    m_inBlast.reserve(16);
}

// The AI pointer is looked up in start, so an enable that comes earlier has no AI flag to clear.
void SuicideAttack::onEnable() {
    secondsDelay = 0.0f;
    secondsReturn = 0.0f;
    isAttacking = false;
    if (ai)
        ai->isAttacking = false;
}

void SuicideAttack::lateUpdate() {
    // The own flag is the latch: once it is set, the blast cannot repeat until onEnable clears it.
    if (!ai || !ai->isAttacking || isAttacking)
        return;
    if (m_hit && m_hit->isDie)
        return;
    secondsDelay += platform::Time::deltaTime;
    // The comparison is strict: with a delay of 0.25 and frames of 0.125 s, the sum equals the
    // delay on the second frame and the blast comes on the third.
    if (secondsDelay > attackingDelay) {
        isAttacking = true;
        blowUp();
        invoke(&SuicideAttack::disable, kDisableDelay);
    }
}

void SuicideAttack::disable() {
    object().setActive(false);
}

void SuicideAttack::blowUp() {
    const platform::Vec3 at = transform().position();
    if (auto* particles = levelSingleton(PooledParticles::pooled, "the particle pool"))
        particles->spawn(PooledParticles::EXPLOSION, at);
    if (CameraController* camera = CameraController::main())
        camera->shoot();
    // Gone from here on: a shot in the last tenth of a second must not count it off again or pay.
    if (m_hit)
        m_hit->isDie = true;
    if (auto* gc = levelSingleton(GameController::s, "a game state holder"))
        --gc->availableEnemies;
    hurtPlayer();
}

void SuicideAttack::hurtPlayer() {
    platform::PhysicsWorld* world = platform::PhysicsWorld::current();
    if (!world || !stats)
        return;
    // The vector is a member kept for its capacity, so the shapes of an earlier blast have to be
    // dropped first.
    m_inBlast.clear();
    world->overlapCircle(transform().position().xy(), radius, layerMask, m_inBlast);
    // The player is hit once per blast, however many of its limbs lie in the radius.
    const platform::SceneObject* last = &object();
    for (platform::Shape* shape : m_inBlast) {
        platform::SceneObject& root = shape->object().root();
        // Shapes of other roots do not change the remembered player root, so three limbs of one
        // player give one hit, reported under the name of the limb listed first.
        if (root.tag != "Player" || &root == last)
            continue;
        last = &root;
        if (auto* player = root.getBehaviour<PlayerHitController>())
            player->hit(shape->object().name, stats->attackPower);
    }
}

} // namespace game
