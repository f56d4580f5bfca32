#include "game/enemies/EnemyProjectiles.h"

#include "game/pools/PooledParticles.h"
#include "platform/core/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace game {

using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;

void turnTo(platform::Transform& t, Vec2 d) {
    t.setEulerAngles({0.0f, 0.0f, std::atan2(d.y, d.x) * kDegreesPerRadian});
}

} // namespace

void EnemyBulletShoot::onEnable() {
    target = platform::SceneObject::findWithTag("Player");
    shoot();
    cancelInvokes();
    invoke(&EnemyBulletShoot::disable, kProjectileLifetime);
}

void EnemyBulletShoot::shoot() {
    if (!target)
        return;
    // Spawned right on the player the offset is zero: no turn, no push, instead of NaN.
    const Vec2 d = (target->transform().position() - transform().position()).xy().normalized();
    if (d.lengthSquared() == 0.0f)
        return;
    turnTo(transform(), d);
    if (auto* body = getBehaviour<platform::Body>())
        body->addForce(d * shootSpeed);
}

void EnemyBulletShoot::disable() {
    object().setActive(false);
}

std::optional<Vec2> EnemyBulletThrowController::throwVelocity(Vec3 from, Vec3 to, float angleDegrees,
                                                              float g) {
    // Single precision throughout, as the arc has always been computed.
    const float theta = angleDegrees * kRadiansPerDegree;
    const float D = Vec3::distance(from, to); // straight line, all three axes
    const float h = from.y - to.y;
    const float tanTheta = std::tan(theta);
    const float denominator = h + D * tanTheta;
    // A target too high for the angle: no real speed reaches it.
    if (!(denominator > 0.0f) || D <= 0.0f)
        return std::nullopt;
    const float e = std::sqrt(0.5f * g * D * D / denominator);
    // (0, e tan, e) turned about the vertical by the angle between the depth axis and T - F:
    // a quarter turn when both lie at one depth, which puts the horizontal speed all on x.
    const float cosPhi = std::clamp((to - from).z / D, -1.0f, 1.0f);
    Vec2 v{e * std::sin(std::acos(cosPhi)), e * tanTheta};
    if (from.x > to.x)
        v.x = -v.x;
    return v;
}

void EnemyBulletThrowController::onEnable() {
    m_body = getBehaviour<platform::Body>();
    target = platform::SceneObject::findWithTag("Player");
    if (!target)
        return;
    platform::PhysicsWorld* world = platform::PhysicsWorld::current();
    if (m_body && world) {
        const float g = world->gravity().length() * m_body->gravityScale();
        const auto v = throwVelocity(transform().position(), target->transform().position(), throwAngle, g);
        // Straight overhead there is no arc: the shot is dropped where it stands.
        m_body->setVelocity(v ? *v : Vec2{});
    }
    cancelInvokes();
    invoke(&EnemyBulletThrowController::disable, kProjectileLifetime);
}

void EnemyBulletThrowController::lateUpdate() {
    if (!m_body)
        return;
    const Vec2 v = m_body->velocity();
    if (v.lengthSquared() > 0.0f)
        turnTo(transform(), v);
}

void EnemyBulletThrowController::disable() {
    object().setActive(false);
}

void GoToTarget::onEnable() {
    target = platform::SceneObject::findWithTag("Player");
    targetDirection = target ? target->transform().position() - transform().position() : Vec3{};
    // Like every other projectile, it hands itself back if nothing stops it.
    cancelInvokes();
    invoke(&GoToTarget::disable, kProjectileLifetime);
}

void GoToTarget::lateUpdate() {
    transform().translate(targetDirection * (speed * platform::Time::deltaTime));
}

void GoToTarget::disable() {
    object().setActive(false);
}

void ThrowOnEnable::onEnable() {
    auto* body = getBehaviour<platform::Body>();
    if (!body)
        return;
    body->setVelocity({});
    body->setVelocity({0.0f, static_cast<float>(platform::Random::range(25, 30))});
}

void StickyArrow::awake() {
    // A pooled arrow first wakes already stuck in a limb (the pool moves it there before switching
    // it on); its home is the particle pool it came from.
    PooledParticles* pool = PooledParticles::pooled.get();
    oriParent = pool ? &pool->object() : object().parent();
}

void StickyArrow::onEnable() {
    invoke(&StickyArrow::reset, kStickSeconds);
}

void StickyArrow::reset() {
    object().setParent(oriParent.get());
    object().setActive(false);
}

} // namespace game
