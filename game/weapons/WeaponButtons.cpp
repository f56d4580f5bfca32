/*
 * Turns clicks in the weapon shop into changes of the catalogue and the wallet. Buy and equip find
 * their weapon through the row they sit on, while the three upgrades share one routine and take
 * theirs from the open upgrade window. Each action reads the current record first and stops with a
 * popup if it is refused. Where coins are due, the catalogue changes before the wallet is charged
 * and saved, and the display is refreshed last.
 */
#include "game/weapons/WeaponButtons.h"

#include "game/flow/Refusal.h"
#include "game/profile/CoinManager.h"
#include "game/weapons/GetWeaponInfo.h"
#include "game/weapons/UpgradeWindow.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponShop.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"

#include <functional>

namespace game {

namespace {
void listen(platform::Behaviour& b, std::function<void()> f) {
    if (auto* button = b.getBehaviour<platform::UiButton>()) {
        button->addListener(std::move(f));
        return;
    }
    platform::log::warn("\"{}\" has no button for the shop", b.object().name);
}

GetWeaponInfo* rowOf(platform::Behaviour& b) {
    platform::SceneObject* parent = b.object().parent();
    auto* row = parent ? parent->getBehaviour<GetWeaponInfo>() : nullptr;
    if (!row)
        platform::log::warn("\"{}\" is not on a weapon row", b.object().name);
    return row;
}

// Redraws the button's own row, then the colours on the container two levels above the button,
// because equipping one weapon can change the standing of another. A missing container skips only
// the colours.
void refreshRows(platform::Behaviour& b, GetWeaponInfo& row) {
    row.reset();
    platform::SceneObject* parent = b.object().parent();
    platform::SceneObject* container = parent ? parent->parent() : nullptr;
    if (auto* colours = container ? container->getBehaviour<EquipColorInfo>() : nullptr)
        colours->reset();
}

// Describes one kind of upgrade through member pointers, so upgradeSelected needs no branch per
// kind. All three must concern the same statistic: with a foreign cap, the limit check would guard
// the wrong level.
struct UpgradeKind {
    int Weapon::*level;
    int Weapon::*cap;
    void (WeaponManager::*apply)(std::string_view);
};

void upgradeSelected(const UpgradeKind& kind) {
    UpgradeWindow* window = UpgradeWindow::s.get();
    WeaponManager* store = WeaponManager::s.get();
    CoinManager* wallet = CoinManager::c.get();
    if (!window || !store || !wallet)
        return;
    // A copy of its own, so the text stays valid while the store and the window work with it.
    const std::string name = window->selectedWeaponName;
    const auto w = store->getWeapon(name);
    if (!w)
        return;
    // Level 4 of 5 passes and 5 of 5 is refused; a level already above its cap is refused too.
    if ((*w).*kind.level >= (*w).*kind.cap) {
        showRefusal(kMaxUpgrade);
        return;
    }
    // The cost follows from the level before the upgrade and is kept, so the sum checked is the
    // sum charged. Having exactly the cost is enough: 300 coins against 300 leaves 0.
    const int cost = upgradeCost((*w).*kind.level, w->price);
    if (wallet->totalCoins < cost) {
        showRefusal(kNotEnoughCoins);
        return;
    }
    (store->*kind.apply)(name);
    wallet->totalCoins -= cost;
    wallet->saveCoins();
    window->show(name);
}
} // namespace

void BuyWeaponOnClick::start() {
    listen(*this, [this] { click(); });
}

void BuyWeaponOnClick::click() {
    GetWeaponInfo* row = rowOf(*this);
    WeaponManager* store = WeaponManager::s.get();
    CoinManager* wallet = CoinManager::c.get();
    if (!row || !row->weapon || !store || !wallet)
        return;
    // The row may be stale (bought elsewhere since); the catalogue says whether it is owned.
    const auto current = store->getWeapon(row->weaponName);
    // A name the catalogue doesn't know ends here too, with a redraw and no charge.
    if (!current || !current->locked) {
        refreshRows(*this, *row);
        return;
    }
    const int price = purchasePrice(row->weapon->price);
    if (wallet->totalCoins < price) {
        showRefusal(kNotEnoughToBuy);
        return;
    }
    store->buyWeapon(row->weaponName);
    wallet->totalCoins -= price;
    wallet->saveCoins();
    refreshRows(*this, *row);
}

void EquipWeaponOnClick::start() {
    listen(*this, [this] { click(); });
}

void EquipWeaponOnClick::click() {
    GetWeaponInfo* row = rowOf(*this);
    WeaponManager* store = WeaponManager::s.get();
    if (!row || !store)
        return;
    // The lock is read from the catalogue, so a weapon bought since the row was last drawn can be
    // equipped.
    const auto current = store->getWeapon(row->weaponName);
    if (!current)
        return;
    if (current->locked) {
        showRefusal(kWeaponLocked);
        return;
    }
    store->equipWeapon(row->weaponName);
    refreshRows(*this, *row);
}

void UpgradeWeaponDamageOnClick::start() {
    listen(*this, [this] { upgrade(); });
}
void UpgradeWeaponDamageOnClick::upgrade() {
    upgradeSelected({&Weapon::damageLevel, &Weapon::damageMaxLevel, &WeaponManager::upgradeDamage});
}

void UpgradeWeaponBulletOnClick::start() {
    listen(*this, [this] { click(); });
}
void UpgradeWeaponBulletOnClick::click() {
    upgradeSelected({&Weapon::bulletCapacityLevel, &Weapon::bulletCapacityMaxLevel,
                     &WeaponManager::upgradeBulletCapacity});
}

void UpgradeFireRateOnClick::start() {
    listen(*this, [this] { click(); });
}
void UpgradeFireRateOnClick::click() {
    upgradeSelected({&Weapon::fireRateLevel, &Weapon::fireRateMaxLevel, &WeaponManager::upgradeFireRate});
}

} // namespace game
