// The pool of the player's projectiles and the lines they draw.
#pragma once

#include "game/pools/SlotPool.h"

namespace game {

struct Bullets : PoolEntry {};

/// The player's weapon takes its projectiles here; the projectiles take their lines. Authored
/// lists are kept at creation and reused like any other object.
class PooledBullets : public SlotPool {
  public:
    static constexpr int BULLET_LINE = 0;
    static constexpr int NORMAL_BULLET = 1;
    static constexpr int TRIPPLE_BULLET = 2;
    static constexpr int BAZOOKA_BULLET = 3;
    static constexpr int LASER_BULLET = 4;
    static constexpr int LASER_LINE = 5;

    /// Objects each slot builds ahead while the level loads: the a few shots and their lines in flight at
    /// once.
    static constexpr int kPrebuiltPerSlot = 8;

    static inline platform::Ref<PooledBullets> p;

    std::vector<Bullets> bullets;
    /// Objects each slot builds ahead at creation (a level sets it).
    int prebuiltPerSlot = 0;

    void awake() override;

    /// A projectile: its BulletShotReceiver gets damage, pos and direction (cos, sin of
    /// `radians`). Only a reused object is placed; a new one places itself from its shot.
    platform::SceneObject* spawn(int index, platform::Vec3 pos, platform::Quat rotation, int damage,
                                 float radians);
    /// A bullet line ending at `hitPos` (its HitPosReceiver).
    platform::SceneObject* spawn(int index, platform::Vec3 pos, platform::Quat rotation,
                                 platform::Vec3 hitPos);
    /// A laser line ending at `hitPos`; `laser` changes nothing.
    platform::SceneObject* spawn(int index, platform::Vec3 pos, platform::Quat rotation,
                                 platform::Vec3 hitPos, bool laser);

    static std::vector<Bullets> defaultEntries();

  protected:
    std::string_view poolName() const override { return "PooledBullets"; }
};

} // namespace game
