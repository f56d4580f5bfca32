// Stand-in: what a projectile calls on a struck enemy.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

namespace platform {
class Body;
}

namespace game {

class EnemyHitController : public platform::Behaviour {
  public:
    platform::Body* body = nullptr;
    platform::Vec3 hitPosition{};
    platform::Vec3 colliderPosition{};
    int hits = 0;
    int headshots = 0;
    int lastDamage = 0;
    int lastForce = 0;

    void getHitPos(platform::Body* _body, platform::Vec3 _hitPos, platform::Vec3 _colliderPos) {
        body = _body;
        hitPosition = _hitPos;
        colliderPosition = _colliderPos;
    }
    void hit(int damageValue, int forceValue, bool headshot) {
        ++hits;
        headshots += headshot ? 1 : 0;
        lastDamage = damageValue;
        lastForce = forceValue;
    }
};

} // namespace game
