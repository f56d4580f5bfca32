#include "game/enemies/FlyingController.h"

#include "game/enemies/FlyingAttack.h"
#include "platform/core/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {

void FlyingController::onEnable() {
    m_body = getBehaviour<platform::Body>();
    if (bFlyingAttack)
        flyingAttack = getBehaviour<FlyingAttack>();
    // One less or as authored, never higher: the draw is -1 or 0.
    _distance = distance + static_cast<float>(platform::Random::range(-1, 1));
    if (m_body)
        m_body->setVelocity({});
}

void FlyingController::lateUpdate() {
    if (bFlyingAttack && flyingAttack && flyingAttack->isAttacking)
        return;
    platform::PhysicsWorld* world = platform::PhysicsWorld::current();
    if (!world || !m_body || _distance <= 0.0f)
        return;
    const platform::Vec3 from = rayPos ? rayPos->transform().position() : transform().position();
    platform::RaycastHit hit;
    if (world->raycast(from.xy(), {0.0f, -1.0f}, _distance, layerMask, hit)) {
        m_body->setVelocity({0.0f, jumpForce});
        return;
    }
    // Knocked through the ground or carried past its end by a dive, the downward ray finds
    // nothing and the flier would fall for ever, out of reach, with its wave waiting for it: it
    // keeps its hover height by itself until it is back over the ground.
    platform::Vec3 p = transform().position();
    if (p.y < kBelowGround) {
        p.y = _distance;
        transform().setPosition(p);
        m_body->setVelocity({});
    } else if (from.y < _distance) {
        m_body->setVelocity({0.0f, jumpForce});
    }
}

void RandomFlyingDistance::start() {
    if (!fc)
        fc = getBehaviour<FlyingController>();
    drawPeriod();
}

void RandomFlyingDistance::drawPeriod() {
    randomSeconds = platform::Random::range(minSeconds, maxSeconds + 1.0f);
}

void RandomFlyingDistance::lateUpdate() {
    seconds += platform::Time::deltaTime;
    if (seconds < randomSeconds)
        return;
    seconds = 0.0f;
    drawPeriod();
    const int a = platform::Random::range(minDistance, maxDistance);
    if (!fc)
        return;
    fc->distance = static_cast<float>(a);
    fc->jumpForce = static_cast<float>(a - 1);
}

} // namespace game
