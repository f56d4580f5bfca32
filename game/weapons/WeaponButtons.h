// The shop's buttons. Buy and equip sit on a row (their parent carries GetWeaponInfo, their
// grandparent EquipColorInfo); the three upgrade buttons belong to the upgrade window and act on
// its weapon. Prices and costs are checked here, refusals shown in the popup window.
#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

class GetWeaponInfo;

/// Charges the price (cut to whole coins), unlocks the weapon and makes it primary. A weapon
/// already bought is not charged again.
class BuyWeaponOnClick : public platform::Behaviour {
  public:
    void start() override;
    void click();
};

/// Makes the row's weapon primary (the primary again swaps it with the secondary). A weapon not
/// yet bought is refused.
class EquipWeaponOnClick : public platform::Behaviour {
  public:
    void start() override;
    void click();
};

class UpgradeWeaponDamageOnClick : public platform::Behaviour {
  public:
    void start() override;
    void upgrade();
};

class UpgradeWeaponBulletOnClick : public platform::Behaviour {
  public:
    void start() override;
    void click();
};

class UpgradeFireRateOnClick : public platform::Behaviour {
  public:
    void start() override;
    void click();
};

} // namespace game
