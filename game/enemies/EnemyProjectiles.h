// How the monsters' projectiles move once the enemy-projectile pool has switched them on, and how
// an arrow that struck the player hangs on and drops off. Every projectile hands itself back to
// the pool 10 s after it was switched on, unless a contact used it up first; the timer restarts
// at each reuse.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace platform {
class Body;
class SceneObject;
} // namespace platform

namespace game {

/// Seconds a projectile stays out when nothing uses it up.
inline constexpr float kProjectileLifetime = 10.0f;

/// An aimed shot: turned toward the player and pushed at it by one force.
class EnemyBulletShoot : public platform::Behaviour {
  public:
    platform::Ref<platform::SceneObject> target;
    float shootSpeed = 50.0f; // the force toward the player, newtons

    void onEnable() override;
    void disable();

  private:
    void shoot();
};

/// A lobbed shot: thrown at throwAngle so that its arc meets the player, and turned along the arc.
class EnemyBulletThrowController : public platform::Behaviour {
  public:
    platform::Ref<platform::SceneObject> target;
    float throwAngle = 45.0f; // degrees
    float rotation = 0.0f;    // kept for authoring; nothing reads it

    /// The launch velocity from `from` to `to` at `angleDegrees` under gravity `g` (world gravity x
    /// the body's scale); nothing when no real speed reaches the target at that angle.
    static std::optional<platform::Vec2> throwVelocity(platform::Vec3 from, platform::Vec3 to,
                                                       float angleDegrees, float g);

    void onEnable() override;
    void lateUpdate() override;
    void disable();

  private:
    platform::Body* m_body = nullptr;
};

/// Flies straight through where the player stood when it was switched on, and on beyond it.
class GoToTarget : public platform::Behaviour {
  public:
    float speed = 1.0f; // reaches the player's old position after 1 / speed seconds
    platform::Ref<platform::SceneObject> target;
    platform::Vec3 targetPos;       // kept for authoring; nothing reads it
    platform::Vec3 targetDirection; // the offset to the player at activation, not normalised

    void onEnable() override;
    void lateUpdate() override;
    void disable();
};

/// Thrown straight up at 25 to 29 units a second each time it is switched on.
class ThrowOnEnable : public platform::Behaviour {
  public:
    void onEnable() override;
};

/// An arrow effect stuck in the player: 5 s after it shows it goes back under its first parent
/// (its pool) and switches off.
class StickyArrow : public platform::Behaviour {
  public:
    static constexpr float kStickSeconds = 5.0f;

    platform::Ref<platform::SceneObject> oriParent;

    void awake() override;
    void onEnable() override;
    void reset();
};

} // namespace game
