// The instant projectiles: on activation they cast 2D rays from the muzzle, hand what they
// strike to the enemy's hit controller, draw a short trace per ray and switch themselves off
// 0.055 s later.
//
// - OneBullet: one ray, scattered up to 2 units vertically at its full length; the nearest shape
//   only; a shape tagged "Enemy Shield" stops it with a piercing spark and no damage.
// - ThreeBullet: three rays one after another, each aimed from the last one's hit, so a close hit
//   spreads the fan wider; the nearest shape of each ray.
// - LaserBullet: one straight ray through every shape in line, nearest first.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collision.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace platform {
class SceneObject;
}

namespace game {

class Bullet;

class RayBullet : public platform::Behaviour {
  public:
    /// Seconds a ray bullet stays on after its shot.
    static constexpr float kLifetime = 0.055f;
    /// Vertical scatter of a ray at its full length, in world units.
    static constexpr float kScatter = 2.0f;

    int force = 5; // push strength handed to the enemy
    int damage = 0;
    platform::Vec3 gunMouthPos{};
    platform::Vec2 direction{}; // the aim times distance
    bool collided = false;
    float distance = 5.0f; // every ray's length
    int layerMask = 0;
    platform::Ref<Bullet> bullet;
    platform::Ref<platform::SceneObject> bulletLine; // declared; nothing reads it

    /// Once per activation: takes the shot's record, casts, and schedules disable.
    void reset();
    virtual void raycastBullet(platform::Vec2 dir) = 0;
    void disable();

    void onEnable() override { reset(); }

  protected:
    using Names = std::initializer_list<std::string_view>;
    /// One ray along `dir` taking its nearest hit; the offset from the muzzle to where it ended.
    platform::Vec2 castNearest(platform::Vec2 dir, Names headNames, bool shieldStops, bool laserTrace);
    /// Damages the enemy behind one struck shape at `point`.
    void strike(const platform::RaycastHit& hit, platform::Vec2 point, Names headNames);
    void spawnTrace(platform::Vec2 offset, bool laser);
    std::vector<platform::RaycastHit> m_hits;
};

class OneBullet : public RayBullet {
  public:
    OneBullet();
    void raycastBullet(platform::Vec2 dir) override;
};

class ThreeBullet : public RayBullet {
  public:
    ThreeBullet();
    void raycastBullet(platform::Vec2 dir) override;
};

class LaserBullet : public RayBullet {
  public:
    LaserBullet();
    void raycastBullet(platform::Vec2 dir) override;
};

} // namespace game
