// Stand-in: the particles pool.
#pragma once

#include "game/pools/PoolSlots.h"
#include "platform/engine/Behaviour.h"

namespace game {

class PooledParticles : public platform::Behaviour {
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
    std::vector<PoolEntry> entries;

    void awake() override { pooled = this; }
    platform::SceneObject* spawn(int index, platform::Vec3 pos) {
        bool fresh = false;
        platform::SceneObject* o = takeFromPool(entries, index, object(), fresh);
        if (!o)
            return nullptr;
        o->transform().setPosition(pos);
        o->setActive(true);
        return o;
    }
};

} // namespace game
