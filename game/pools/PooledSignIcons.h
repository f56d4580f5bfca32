// The pool of the signs that show where an off-screen enemy or car is.
#pragma once

#include "game/pools/SlotPool.h"

namespace game {

struct Signs : PoolEntry {};

/// Each icon's SignTargetReceiver gets the object it follows; the icon places itself. Authored
/// lists are kept at creation.
class PooledSignIcons : public SlotPool {
  public:
    static constexpr int ENEMY_ICON = 0;
    static constexpr int CAR_ICON = 1;

    static inline platform::Ref<PooledSignIcons> s;

    std::vector<Signs> signs;

    void awake() override;

    platform::SceneObject* spawn(int index, platform::SceneObject* obj);

    static std::vector<Signs> defaultEntries();

  protected:
    std::string_view poolName() const override { return "PooledSignIcons"; }
};

} // namespace game
