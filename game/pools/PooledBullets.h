// Stand-in: the projectile pool.
#pragma once

#include "game/pools/PoolSlots.h"
#include "platform/engine/Behaviour.h"

namespace game {

class PooledBullets : public platform::Behaviour {
  public:
    static constexpr int BULLET_LINE = 0;
    static constexpr int NORMAL_BULLET = 1;
    static constexpr int TRIPPLE_BULLET = 2;
    static constexpr int BAZOOKA_BULLET = 3;
    static constexpr int LASER_BULLET = 4;
    static constexpr int LASER_LINE = 5;
    static inline platform::Ref<PooledBullets> p;
    std::vector<PoolEntry> bullets;

    void awake() override { p = this; }
    platform::SceneObject* spawn(int index, platform::Vec3 pos, platform::Quat rotation, int damage,
                                 float radians);
    platform::SceneObject* spawn(int index, platform::Vec3 pos, platform::Quat rotation,
                                 platform::Vec3 hitPos);
    platform::SceneObject* spawn(int index, platform::Vec3 pos, platform::Quat rotation,
                                 platform::Vec3 hitPos, bool laser);
};

} // namespace game
