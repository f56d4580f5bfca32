// The pool of pick-ups, thrown abilities and short messages in the world.
#pragma once

#include "game/pools/SlotPool.h"

namespace game {

struct Objects : PoolEntry {};

/// Coins and the headshot message on a death, grenades and mines, the reload message, the jump
/// smoke. At creation every slot starts with an empty list.
class PooledObjects : public SlotPool {
  public:
    static constexpr int COIN = 0;
    static constexpr int GRENADE = 1;
    static constexpr int MINE = 2;
    static constexpr int HEADSHOT_MSG = 3;
    static constexpr int RELOAD_MSG = 4;
    static constexpr int JUMP_SMOKE = 5;

    static inline platform::Ref<PooledObjects> pooled;

    std::vector<Objects> objs; // entry k holds the template of slot k
    /// Objects each slot builds ahead at creation (a level sets it: a wave's coins).
    int prebuiltPerSlot = 0;

    void awake() override;

    platform::SceneObject* spawn(int index, platform::Vec3 pos);
    platform::SceneObject* spawn(int index, platform::Vec3 pos, platform::Quat rotation);

    /// The entries of the game's own templates, in slot order.
    static std::vector<Objects> defaultEntries();

  protected:
    std::string_view poolName() const override { return "PooledObjects"; }
};

} // namespace game
