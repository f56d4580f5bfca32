// What a pool hands to an object it spawns, before switching it on. The behaviours that take the
// data (the projectile, its line, an enemy's shot, a sign icon) implement the matching receiver;
// the pool finds the first receiver on the object or below it, switched off or not, and fills it,
// so the behaviour's onEnable already sees the new values.
#pragma once

#include "platform/core/Math.h"

namespace platform {
class SceneObject;
}

namespace game {

/// A projectile's shot: filled by PooledBullets::spawn(index, pos, rotation, damage, radians).
struct BulletShot {
    int damage = 0;
    platform::Vec3 pos{};       // the muzzle
    platform::Vec3 direction{}; // (cos radians, sin radians, 0)
};

class BulletShotReceiver {
  public:
    virtual ~BulletShotReceiver() = default;
    virtual void receiveShot(const BulletShot& shot) = 0;
};

/// Where a drawn shot line ends (a bullet line or a laser line).
class HitPosReceiver {
  public:
    virtual ~HitPosReceiver() = default;
    virtual void receiveHitPos(platform::Vec3 hitPos) = 0;
};

/// The damage an enemy's projectile does to the player.
class DamageReceiver {
  public:
    virtual ~DamageReceiver() = default;
    virtual void receiveDamage(int damage) = 0;
};

/// The object a sign icon follows.
class SignTargetReceiver {
  public:
    virtual ~SignTargetReceiver() = default;
    virtual void receiveTarget(platform::SceneObject* objPos) = 0;
};

} // namespace game
