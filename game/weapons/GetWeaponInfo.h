// The weapon info screen: a container (EquipColorInfo) of authored rows (GetWeaponInfo), one per
// weapon. A row's children: 0 the name, 1 the equip marker, 2 as authored, 3..5 the purchase group
// (child 4's child 1 the price), 6..7 the owned group, 8 the stats (damage, clip, fire rate, each
// in its child's child 0).
#pragma once

#include "game/weapons/Weapon.h"
#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <string>

namespace game {

class GetWeaponInfo : public platform::Behaviour {
  public:
    std::string weaponName = "Barreta";
    std::optional<Weapon> weapon; // a fresh copy at each reset

    void start() override;
    /// Refreshes the row from the catalogue.
    void reset();
};

class EquipColorInfo : public platform::Behaviour {
  public:
    static constexpr platform::Color kNotCarried{1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr platform::Color kPrimary{1.0f, 0.0f, 0.0f, 0.88235295f};
    static constexpr platform::Color kSecondary{0.8627451f, 0.98039216f, 0.0f, 0.88235295f};

    static inline platform::Ref<EquipColorInfo> s;

    void start() override;
    /// Refreshes every row and colours the markers of the carried weapons.
    void reset();

    static platform::Color markerColor(int equiped);
};

} // namespace game
