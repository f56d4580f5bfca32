// The pool of floating texts on the screen: damage numbers, picked-up coins, gained XP.
#pragma once

#include "game/pools/SlotPool.h"

namespace game {

struct PoolUI : PoolEntry {};

/// Lives under a screen canvas; positions are screen points (1280x720 reference, y up). At
/// creation every slot starts with an empty list.
class PooledUI : public SlotPool {
  public:
    static constexpr int HIT_TEXT = 0;
    static constexpr int COIN_TEXT = 1;
    static constexpr int XP_TEXT = 2;

    static inline platform::Ref<PooledUI> s;

    std::vector<PoolUI> poolUI;
    int prebuiltPerSlot = 0; // texts each slot builds at creation, so play builds none

    void awake() override;

    /// The object's UI text shows `text` before it is switched on.
    platform::SceneObject* spawn(int index, platform::Vec3 pos, std::string_view text);

    static std::vector<PoolUI> defaultEntries();

  protected:
    std::string_view poolName() const override { return "PooledUI"; }
};

} // namespace game
