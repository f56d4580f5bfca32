/*
 * Each late step goes through a fixed chain: mark an off-screen enemy, stop if an attack is under
 * way, turn to the player, probe with the ray, then attack, wait or walk. isAttacking locks the
 * chain: until the attack behaviour clears it, the enemy neither turns nor walks. The ray keeps
 * its sweep state between steps, so one probe depends on the result of the one before.
 */
#include "game/enemies/EnemyAI.h"

#include "game/enemies/EnemyAnimationController.h"
#include "game/enemies/EnemyStats.h"
#include "game/enemies/HorizontalView.h"
#include "game/enemies/MissingSingleton.h"
#include "game/pools/PooledSignIcons.h"
#include "platform/core/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

namespace game {

using platform::Vec2;
using platform::Vec3;

void EnemyAI::start() {
    stats = getBehaviour<EnemyStats>();
    anim = getBehaviour<EnemyAnimationController>();
    m_body = getBehaviour<platform::Body>();
    // The stats are copied once, so a later change to them does not reach a running enemy. A stats
    // speed of 2 gives a walking speed between 1.5 and 2.5.
    if (stats) {
        attackPower = stats->attackPower;
        attackRange = stats->attackRange;
        attackRate = stats->attackRate;
        speed = platform::Random::range(stats->speed - 0.5f, stats->speed + 0.5f);
    }
    target = platform::SceneObject::findWithTag("Player");
    raycastDir = raycastDir.normalized();
}

bool EnemyAI::facesLeft() const {
    return !transform().isTurned();
}

bool EnemyAI::isInsideViewScreen() const {
    const auto view = horizontalView();
    return view && view->contains(transform().position().x);
}

void EnemyAI::lateUpdate() {
    isWalking = false;
    platform::SceneObject* player = target.get();
    if (!player)
        return;
    // Runs before the attack check, so the sign flag stays right while an attack is under way.
    markOffScreen(transform().position().x);
    if (isAttacking)
        return;
    const float targetX = player->transform().position().x;
    face(targetX > transform().position().x);
    okToAttack = isInsideViewScreen();
    const bool inRange = isTargetInRange();
    if (inRange && okToAttack) {
        // The rate counts from the start of an attack: with attackRate 1 and a start at 10.0, the
        // next needs a time above 11.0.
        if (platform::Time::time <= nextRate)
            return; // waiting out the attack rate: the animation is left as it is
        isAttacking = true;
        nextRate = platform::Time::time + attackRate;
        if (anim)
            anim->attack();
    } else {
        isWalking = true;
        // Scaling by a positive range cancels out in the normalising, so d is compared with the x
        // part of the unit direction: 1 for (1, 0), 0.6 for (0.6, -0.8).
        const float d = std::fabs(targetX - rayOrigin().x);
        const Vec2 n = Vec2{raycastDir.x * attackRange, raycastDir.y * attackRange}.normalized();
        // Close in front of the target: stand, and leave the animation as it is.
        if (d <= n.x && raycastDir.x > 0.0f)
            return;
        walkToTarget(targetX);
    }
    if (anim)
        anim->walk(isWalking);
}

void EnemyAI::markOffScreen(float x) {
    const auto view = horizontalView();
    if (!view)
        return;
    if (x < view->left || x > view->right) {
        if (!showEnemyIcon)
            if (auto* signs = levelSingleton(PooledSignIcons::s, "the sign pool"))
                signs->spawn(PooledSignIcons::ENEMY_ICON, &object());
        showEnemyIcon = true;
    } else {
        showEnemyIcon = false;
    }
}

void EnemyAI::face(bool right) {
    if (transform().isTurned() == right)
        return;
    transform().setRotation(platform::Quat::euler(0.0f, right ? 180.0f : 0.0f, 0.0f));
}

void EnemyAI::walkToTarget(float targetX) {
    const bool left = targetX < transform().position().x;
    face(!left);
    const float step = (left ? -1.0f : 1.0f) * speed * platform::Time::deltaTime;
    if (m_body) {
        const Vec2 p = m_body->position();
        m_body->setPosition({p.x + step, p.y});
    } else {
        transform().translate({step, 0.0f, 0.0f});
    }
}

Vec3 EnemyAI::rayOrigin() const {
    return raycastFrom ? raycastFrom->transform().position() : transform().position();
}

// For a slanted ray the sweep shrinks the x part by a growing offset: from 0.8 it casts with 0.75,
// then 0.70, steeper each time, until the offset passes raycastDir.x and starts over. A hit clears
// the offset, so the next call casts the plain direction, and a miss there turns the sweep on
// again.
bool EnemyAI::isTargetInRange() {
    Vec2 v = raycastDir;
    if (facesLeft())
        v.x = -v.x;
    if (raycastDir.y != 0.0f && raycastDir.x != 0.0f && sweep) {
        xDir += kSweepStep;
        v.x += v.x > 0.0f ? -xDir : xDir;
        if (xDir > raycastDir.x)
            xDir = 0.0f;
    }
    v = v.normalized();
    platform::PhysicsWorld* world = platform::PhysicsWorld::current();
    platform::RaycastHit hit;
    if (!world || v.lengthSquared() == 0.0f ||
        !world->raycast(rayOrigin().xy(), v, attackRange, layerMask, hit)) {
        sweep = true;
        return false;
    }
    targetAttackPos = hit.object ? hit.object->transform().position() : Vec3{hit.point};
    sweep = false;
    xDir = 0.0f;
    return true;
}

} // namespace game
