/*
 * Resolves a shot at once by casting rays during activation. Reset copies the Bullet record,
 * stretches the aim to full ray length and calls the subclass's raycastBullet. One and three-ray
 * bullets go through castNearest, while the laser collects its hits itself; both draw traces
 * through the pool and pass struck shapes to strike. The ray's end travels as an offset from the
 * muzzle, which lets one ray aim the next.
 */
#include "game/weapons/RayBullet.h"

#include "game/GameLayers.h"
#include "game/enemies/EnemyHitController.h"
#include "game/pools/PooledBullets.h"
#include "game/pools/PooledParticles.h"
#include "game/weapons/Bullet.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Shape.h"

#include <algorithm>

namespace game {

using platform::Vec2;
using platform::Vec3;

namespace {
constexpr std::size_t kReservedHits = 16;

bool named(std::string_view name, std::initializer_list<std::string_view> names) {
    // Only an exact, case-sensitive match counts: "head" does not match "HeadBone".
    return std::find(names.begin(), names.end(), name) != names.end();
}
} // namespace

OneBullet::OneBullet() {
    // Only this bullet's mask includes the shield layer; the other two cast past shields.
    layerMask = static_cast<int>(GameLayers::mask(GameLayers::kEnemy, GameLayers::kEnemyShield));
}
ThreeBullet::ThreeBullet() {
    layerMask = static_cast<int>(GameLayers::mask(GameLayers::kEnemy));
}
LaserBullet::LaserBullet() {
    layerMask = static_cast<int>(GameLayers::mask(GameLayers::kEnemy));
}

void RayBullet::reset() {
    bullet = getBehaviour<Bullet>();
    if (Bullet* b = bullet.get()) {
        damage = b->damage;
        gunMouthPos = b->pos;
        // A unit aim of (1, 0) with distance 5 becomes (5, 0), so scatter added to y is in world
        // units at the ray's far end.
        direction = (b->direction * distance).xy();
    }
    // Cleared before the cast, which sets it on a hit.
    collided = false;
    raycastBullet(direction);
    invoke(&RayBullet::disable, kLifetime);
}

void RayBullet::disable() {
    object().setActive(false);
}

void RayBullet::spawnTrace(Vec2 offset, bool laser) {
    PooledBullets* pool = PooledBullets::p.get();
    if (!pool)
        return;
    const Vec3 hitPos{offset.x, offset.y, 0};
    if (laser)
        pool->spawn(PooledBullets::LASER_LINE, gunMouthPos, transform().rotation(), hitPos, true);
    else
        pool->spawn(PooledBullets::BULLET_LINE, gunMouthPos, transform().rotation(), hitPos);
}

void RayBullet::strike(const platform::RaycastHit& hit, Vec2 point, Names headNames) {
    // Dereferenced unchecked, so callers must pass a hit that a cast filled in.
    platform::SceneObject& struck = *hit.object;
    auto* enemy = struck.root().getBehaviour<EnemyHitController>();
    if (!enemy) {
        platform::log::info("no hit controller found : {}", struck.name);
        return;
    }
    // The contact details go in before the damage, so hit can rely on them.
    enemy->getHitPos(struck.getBehaviour<platform::Body>(), Vec3{point.x, point.y, 0},
                     struck.transform().position());
    enemy->hit(damage, force, named(struck.name, headNames));
}

Vec2 RayBullet::castNearest(Vec2 dir, Names headNames, bool shieldStops, bool laserTrace) {
    platform::PhysicsWorld* world = platform::PhysicsWorld::current();
    platform::RaycastHit hit;
    const Vec2 origin = gunMouthPos.xy();
    // A miss, or no physics world, returns `dir` itself, so the trace and any following ray use
    // the full length.
    if (!world || !world->raycast(origin, dir, distance, static_cast<platform::LayerMask>(layerMask), hit)) {
        spawnTrace(dir, laserTrace);
        return dir;
    }
    collided = true;
    const Vec2 offset = hit.point - origin;
    spawnTrace(offset, laserTrace);
    // The trace is already drawn here; returning before strike is what spares the enemy behind the
    // shield.
    if (shieldStops && hit.object->tag == "Enemy Shield") {
        if (PooledParticles* fx = PooledParticles::pooled.get())
            fx->spawn(PooledParticles::PIERCING, Vec3{hit.point.x, hit.point.y, 0});
        return offset;
    }
    strike(hit, hit.point, headNames);
    return offset;
}

void OneBullet::raycastBullet(Vec2 dir) {
    const float r = platform::Random::range(dir.y - kScatter, dir.y + kScatter);
    castNearest({dir.x, r}, {"head", "Head", "HeadBone"}, true, false);
}

void ThreeBullet::raycastBullet(Vec2 dir) {
    const float r = platform::Random::range(dir.y - kScatter, dir.y + kScatter);
    // If the three rays miss with dir (5, 0) and r = 1, they aim at (5, 1), (5, 3) and (5, -1). If
    // the first hits at offset (2, 0.4), the second aims at (2, 2.4), which is much steeper.
    const Vec2 e1 = castNearest({dir.x, r}, {"head", "Head"}, false, false);
    const Vec2 e2 = castNearest({e1.x, e1.y + 2.0f}, {"head", "Head", "HeadBone"}, false, false);
    castNearest({e2.x, e2.y - 4.0f}, {"head"}, false, false);
}

void LaserBullet::raycastBullet(Vec2 dir) {
    platform::PhysicsWorld* world = platform::PhysicsWorld::current();
    if (m_hits.capacity() < kReservedHits)
        m_hits.reserve(kReservedHits);
    // The list is a reused member, so the last shot's hits must go before the cast; without a
    // world it stays empty and counts as a miss.
    m_hits.clear();
    if (world)
        world->raycastAll(gunMouthPos.xy(), dir, distance, static_cast<platform::LayerMask>(layerMask),
                          m_hits);
    if (m_hits.empty()) {
        spawnTrace(dir, true);
        return;
    }
    const Vec2 origin = gunMouthPos.xy();
    for (const platform::RaycastHit& hit : m_hits) {
        collided = true;
        // Each struck shape gets its own trace from the muzzle and its own strike.
        spawnTrace(hit.point - origin, true);
        strike(hit, hit.point, {"head", "Head", "HeadBone"});
    }
}

} // namespace game
