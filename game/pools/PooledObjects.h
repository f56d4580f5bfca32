// Stand-in: the objects pool.
#pragma once

#include "game/pools/PoolSlots.h"
#include "platform/engine/Behaviour.h"

namespace game {

class PooledObjects : public platform::Behaviour {
  public:
    static constexpr int COIN = 0;
    static constexpr int GRENADE = 1;
    static constexpr int MINE = 2;
    static constexpr int HEADSHOT_MSG = 3;
    static constexpr int RELOAD_MSG = 4;
    static constexpr int JUMP_SMOKE = 5;
    static inline platform::Ref<PooledObjects> pooled;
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
