// The per-shot record on every projectile object, filled by the projectile pool before it
// switches the object on.
#pragma once

#include "game/pools/PoolData.h"
#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

namespace game {

class Bullet : public platform::Behaviour, public BulletShotReceiver {
  public:
    int damage = 0;
    platform::Vec3 pos{};       // muzzle position at the shot
    platform::Vec3 direction{}; // unit aim direction

    void receiveShot(const BulletShot& shot) override {
        damage = shot.damage;
        pos = shot.pos;
        direction = shot.direction;
    }
};

} // namespace game
