// The bazooka's shell: a body launched by one push of force from the muzzle; it explodes on
// touching the ground, an enemy, or any trigger, and hurts every enemy within its radius,
// pushing each by its force less the enemy's mass. Unexploded, it switches off after 6 s.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace platform {
class Body;
class Shape;
struct Collision;
} // namespace platform

namespace game {

class Bullet;

class BazookaBullet : public platform::Behaviour {
  public:
    /// Seconds an unexploded shell flies before it switches off.
    static constexpr float kLifetime = 6.0f;

    float shootSpeed = 2000.0f; // launch force, newtons over one physics step
    float radius = 10.0f;       // explosion radius, world units
    int force = 20;             // push of the blast before the enemy's mass is taken off
    platform::Vec3 gunMouthPos{};
    platform::Vec2 direction{};
    int damage = 0;
    int layerMask = 0;
    platform::Ref<Bullet> bullet;

    BazookaBullet();

    /// Once per activation: places and launches the shell.
    void reset();
    void shoot(platform::Vec2 dir);
    void explode();
    void hitObjectInRange();
    void disable();

    void onEnable() override { reset(); }
    void onTriggerEnter(const platform::Collision& collision) override;
    void onCollisionEnter(const platform::Collision& collision) override;

  private:
    /// Its own shooter is never a reason to explode.
    bool isShooter(const platform::Collision& collision) const;

    bool m_exploded = false;
    std::vector<platform::Shape*> m_shapes;
};

} // namespace game
