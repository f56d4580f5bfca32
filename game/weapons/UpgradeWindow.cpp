/*
 * Shows one weapon's upgrade state and hides it again. Opening looks the weapon up by name and
 * fills three sections of the same layout for damage, clip and fire rate. Closing also refreshes
 * the weapon rows, whose copies may be out of date by then.
 */
#include "game/weapons/UpgradeWindow.h"

#include "game/presentation/TextLine.h"
#include "game/weapons/GetWeaponInfo.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponShop.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiText.h"

namespace game {

namespace {
platform::UiText* textAt(platform::SceneObject* o, std::size_t index) {
    platform::SceneObject* c = o ? o->child(index) : nullptr;
    return c ? c->getBehaviour<platform::UiText>() : nullptr;
}

// A template, so each stat reaches setText in its own type. Level 2 of 5 reads "Lvl. 2/5", and the
// cost comes from that stat's level and the weapon's price.
template <class V>
void fillSection(platform::SceneObject* section, V value, int level, int cap, double price) {
    if (platform::UiText* t = textAt(section, 1))
        t->setText(value);
    if (platform::UiText* t = textAt(section, 2))
        t->setText(TextLine() << "Lvl. " << level << "/" << cap);
    if (platform::UiText* t = textAt(section, 3))
        t->setText(upgradeCost(level, price));
}
} // namespace

void UpgradeWindow::show(std::string_view name) {
    // Stored as an owned string, since the view may not outlive the call; it is set even when the
    // lookup fails.
    selectedWeaponName = std::string(name);
    for (std::size_t i : {0, 1})
        if (platform::SceneObject* c = object().child(i))
            c->setActive(true);
    const WeaponManager* store = WeaponManager::s.get();
    const auto w = store ? store->getWeapon(name) : std::nullopt;
    if (!w) {
        platform::log::warn("the upgrade window has no weapon \"{}\"", name);
        return;
    }
    platform::SceneObject* panel = object().child(1);
    if (platform::UiText* t = textAt(panel, 1))
        t->setText(w->name);
    // A missing panel or section passes null, which textAt turns into no text.
    fillSection(panel ? panel->child(2) : nullptr, w->damage, w->damageLevel, w->damageMaxLevel, w->price);
    fillSection(panel ? panel->child(3) : nullptr, w->bulletCapacity, w->bulletCapacityLevel,
                w->bulletCapacityMaxLevel, w->price);
    fillSection(panel ? panel->child(4) : nullptr, w->fireRate, w->fireRateLevel, w->fireRateMaxLevel,
                w->price);
}

void UpgradeWindow::close() {
    for (std::size_t i : {0, 1})
        if (platform::SceneObject* c = object().child(i))
            c->setActive(false);
    if (EquipColorInfo* rows = EquipColorInfo::s.get())
        rows->reset();
}

} // namespace game
