// The weapon upgrade window: child 0 (a backdrop) and child 1 (the panel) show and hide together.
// On the panel: child 1 the weapon's name; children 2, 3, 4 the damage, clip and fire-rate
// sections, each with child 1 the value, child 2 "Lvl. 2/5" and child 3 the next upgrade's cost.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <string>
#include <string_view>

namespace game {

class UpgradeWindow : public platform::Behaviour {
  public:
    static inline platform::Ref<UpgradeWindow> s;

    std::string selectedWeaponName;

    void start() override { s = this; }
    /// Opens the window for `name`, or refreshes it.
    void show(std::string_view name);
    /// Closes it and refreshes the rows of the open screen.
    void close();
};

} // namespace game
