/*
 * Flies a shell from the muzzle and turns its first valid contact into one area blast. Activation
 * copies the shot from the Bullet on the same object, so that record must be filled before the
 * object is switched on. Trigger and solid contacts both lead to explode, which damages the
 * enemies in range and switches the shell off; otherwise the lifetime timer does that.
 */
#include "game/weapons/BazookaBullet.h"

#include "game/GameLayers.h"
#include "game/enemies/EnemyHitController.h"
#include "game/pools/PooledParticles.h"
#include "game/presentation/CameraController.h"
#include "game/weapons/Bullet.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Shape.h"

#include <cmath>

namespace game {

using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr std::size_t kReservedShapes = 32;
} // namespace

BazookaBullet::BazookaBullet() {
    layerMask = static_cast<int>(GameLayers::mask(GameLayers::kEnemy));
    // Clearing a vector keeps its capacity, so blasts touching up to 32 shapes need no new
    // allocation.
    m_shapes.reserve(kReservedShapes);
}

void BazookaBullet::reset() {
    m_exploded = false;
    bullet = getBehaviour<Bullet>();
    if (Bullet* b = bullet.get()) {
        damage = b->damage;
        gunMouthPos = b->pos;
        direction = b->direction.xy();
    }
    transform().setPosition(gunMouthPos);
    if (PooledParticles* fx = PooledParticles::pooled.get())
        fx->spawn(PooledParticles::SMOKE, transform().position());
    shoot(direction);
    // A shell that exploded early may still have its old timer pending, which would cut this
    // flight short.
    cancelInvokes();
    invoke(&BazookaBullet::disable, kLifetime);
}

void BazookaBullet::shoot(Vec2 dir) {
    const Vec2 d = dir.normalized();
    // atan2 gives radians from the x axis: an aim of (0, 1) turns the shell 90 degrees.
    transform().setEulerAngles({0, 0, std::atan2(d.y, d.x) * kDegreesPerRadian});
    if (auto* body = getBehaviour<platform::Body>())
        body->addForce(d * shootSpeed);
}

bool BazookaBullet::isShooter(const platform::Collision& collision) const {
    return collision.object && collision.object->root().tag == "Player";
}

void BazookaBullet::onTriggerEnter(const platform::Collision& collision) {
    if (!isShooter(collision))
        explode();
}

void BazookaBullet::onCollisionEnter(const platform::Collision& collision) {
    if (!collision.object || isShooter(collision))
        return;
    // Other solid objects leave the shell live, with its timer running.
    if (collision.object->name == "Ground" || collision.object->root().tag == "Enemy")
        explode();
}

void BazookaBullet::explode() {
    // Two shapes touched in the same step: the first contact is the explosion.
    if (m_exploded)
        return;
    m_exploded = true;
    hitObjectInRange();
    disable();
}

void BazookaBullet::hitObjectInRange() {
    const Vec3 at = transform().position();
    if (PooledParticles* fx = PooledParticles::pooled.get())
        fx->spawn(PooledParticles::EXPLOSION, at);
    // A kick still above zero is not restarted.
    if (CameraController* camera = CameraController::main(); camera && camera->y <= 0.0f)
        camera->y = 1.0f;
    platform::PhysicsWorld* world = platform::PhysicsWorld::current();
    if (!world)
        return;
    m_shapes.clear();
    world->overlapCircle(at.xy(), radius, static_cast<platform::LayerMask>(layerMask), m_shapes);
    const SceneObject* last = &object();
    for (platform::Shape* shape : m_shapes) {
        SceneObject& root = shape->object().root();
        // Consecutive shapes under one root give a single hit, so a body and its head do not each
        // take the damage.
        if (root.tag != "Enemy" || &root == last)
            continue;
        last = &root;
        auto* enemy = root.getBehaviour<EnemyHitController>();
        if (!enemy)
            continue;
        // The contact data is stored first, so it is in place when hit runs.
        enemy->body = shape->body();
        enemy->hitPosition = at;
        enemy->colliderPosition = shape->object().transform().position();
        const auto* rootBody = root.getBehaviour<platform::Body>();
        // The mass is cut to a whole number: force 20 against mass 4.5 pushes by 16. Mass 25 would
        // give -5, which is raised to 1; with no root body the full 20 stays.
        int push = force - static_cast<int>(rootBody ? rootBody->mass() : 0.0f);
        if (push <= 0)
            push = 1;
        enemy->hit(damage, push, false);
    }
}

void BazookaBullet::disable() {
    object().setActive(false);
}

} // namespace game
