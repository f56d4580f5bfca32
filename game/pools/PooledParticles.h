// The pool of particle effects.
#pragma once

#include "game/pools/SlotPool.h"

namespace game {

struct Particles : PoolEntry {};

/// Hits, deaths, explosions, jumps and ability effects. At creation every slot starts with an
/// empty list.
class PooledParticles : public SlotPool {
  public:
    static constexpr int BLOOD_SPLATTER = 0;
    static constexpr int SMOKE = 1;
    static constexpr int BLACK_HOLE = 2;
    static constexpr int STICKY_ARROW = 3;
    static constexpr int BLOOD_SPLATTER2 = 4;
    static constexpr int JUMP_SMOKE = 5;
    static constexpr int ABILITIY_READY = 6;
    static constexpr int PIERCING = 7;
    static constexpr int EXPLOSION = 8;
    static constexpr int LASER_BUBBLE = 9;
    static constexpr int DEATH_SLASH = 10;
    static constexpr int SUN_SLASH = 11;
    static constexpr int FROST_SLASH = 12;
    static constexpr int RED_SMOKE = 13;

    static inline platform::Ref<PooledParticles> pooled;

    std::vector<Particles> particles;
    /// Objects each slot builds ahead at creation (a level sets it).
    int prebuiltPerSlot = 0;

    void awake() override;

    platform::SceneObject* spawn(int index, platform::Vec3 pos);
    platform::SceneObject* spawn(int index, platform::Vec3 pos, platform::Quat rotation);
    /// Made a child of `parent` (a sticky arrow stays in what it hit), then placed at the world
    /// pose; it is later reused from there.
    platform::SceneObject* spawn(int index, platform::SceneObject* parent, platform::Vec3 pos,
                                 platform::Quat rotation);

    static std::vector<Particles> defaultEntries();

  protected:
    std::string_view poolName() const override { return "PooledParticles"; }
};

} // namespace game
