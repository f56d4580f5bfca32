// The pool of the monsters' projectiles.
#pragma once

#include "game/pools/SlotPool.h"

namespace game {

struct EnemyBullets : PoolEntry {};

/// Ranged monsters fire from here; each projectile's DamageReceiver gets the damage it does.
/// At creation every slot starts with an empty list.
class PooledEnemyBullets : public SlotPool {
  public:
    static constexpr int ARROW = 0;
    static constexpr int BLACK_BOUNCE = 1;
    static constexpr int GREEN_DUST = 2;
    static constexpr int BLACK_STAR = 3;
    static constexpr int BLACK_BURST = 4;
    static constexpr int BLACK_BURST2 = 5;
    static constexpr int FIRE_BALL = 6;
    static constexpr int WITCH_BULLET = 7;
    static constexpr int BLACK_SMOKE = 8;

    static inline platform::Ref<PooledEnemyBullets> pooled;

    std::vector<EnemyBullets> bullets;
    /// Objects each slot builds ahead at creation (a level sets it).
    int prebuiltPerSlot = 0;

    void awake() override;

    platform::SceneObject* spawn(int index, platform::Vec3 pos, int damage);
    platform::SceneObject* spawn(int index, platform::Vec3 pos, platform::Quat rotation, int damage);
    /// Made a child of `parent`, then placed at the world pose.
    platform::SceneObject* spawn(int index, platform::SceneObject* parent, platform::Vec3 pos,
                                 platform::Quat rotation, int damage);

    static std::vector<EnemyBullets> defaultEntries();

  protected:
    std::string_view poolName() const override { return "PooledEnemyBullets"; }
};

} // namespace game
