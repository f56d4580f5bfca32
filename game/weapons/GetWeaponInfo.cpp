/*
 * Fills the weapon screen's rows from the WeaponManager catalogue. Each row looks up its weapon by
 * name and shows either the purchase or the owned group; the container refreshes the rows and then
 * sets their equip markers. The rows hold copies, so a catalogue change shows only after another
 * reset.
 */
#include "game/weapons/GetWeaponInfo.h"

#include "game/weapons/WeaponManager.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace game {

namespace {
constexpr float kFirstRefresh = 0.1f; // after every row has started

platform::UiText* textAt(platform::SceneObject* o) {
    return o ? o->getBehaviour<platform::UiText>() : nullptr;
}

platform::SceneObject* grandChild(platform::SceneObject* o, std::size_t a, std::size_t b) {
    platform::SceneObject* c = o ? o->child(a) : nullptr;
    return c ? c->child(b) : nullptr;
}

void setActive(platform::SceneObject* o, bool on) {
    if (o)
        o->setActive(on);
}
} // namespace

void GetWeaponInfo::start() {
    if (platform::UiText* name = textAt(object().child(0)))
        name->setText(weaponName);
    reset();
}

void GetWeaponInfo::reset() {
    const WeaponManager* store = WeaponManager::s.get();
    weapon = store ? store->getWeapon(weaponName) : std::nullopt;
    // On an unknown name the row's children keep what they last showed.
    if (!weapon) {
        platform::log::warn("the weapon row \"{}\" names no weapon of the catalogue", weaponName);
        return;
    }
    // Both groups go off first, so a weapon unlocked since the last reset does not keep its
    // purchase group. Child 1, the equip marker, goes off as well.
    for (std::size_t i : {1, 3, 4, 5, 6, 7, 8})
        setActive(object().child(i), false);
    platform::SceneObject* stats = object().child(8);
    setActive(stats, true);
    if (platform::UiText* t = textAt(grandChild(stats, 0, 0)))
        t->setText(weapon->damage);
    if (platform::UiText* t = textAt(grandChild(stats, 1, 0)))
        t->setText(weapon->bulletCapacity);
    if (platform::UiText* t = textAt(grandChild(stats, 2, 0)))
        t->setText(weapon->fireRate);
    if (weapon->locked) {
        setActive(object().child(3), true);
        setActive(object().child(4), true);
        // The cast drops the fraction: 249.9 shows as 249.
        if (platform::UiText* price = textAt(grandChild(&object(), 4, 1)))
            price->setText(static_cast<int>(weapon->price));
        setActive(object().child(5), true);
    } else {
        setActive(object().child(6), true);
        setActive(object().child(7), true);
    }
}

// Slot 1 gives red and slot 2 yellow; any other value gives the fully transparent colour.
platform::Color EquipColorInfo::markerColor(int equiped) {
    if (equiped == 1)
        return kPrimary;
    if (equiped == 2)
        return kSecondary;
    return kNotCarried;
}

void EquipColorInfo::start() {
    s = this;
    // The delay lets the rows' own start calls come first.
    invoke(&EquipColorInfo::reset, kFirstRefresh);
}

void EquipColorInfo::reset() {
    for (const auto& row : object().children()) {
        platform::SceneObject* marker = row->child(1);
        platform::UiImage* image = marker ? marker->getBehaviour<platform::UiImage>() : nullptr;
        setActive(marker, false);
        if (image)
            image->color = kNotCarried;
        auto* info = row->getBehaviour<GetWeaponInfo>();
        if (!info)
            continue;
        // Must come before the marker is shown, because the row's reset hides child 1. It also
        // refreshes the copy that `equiped` is read from.
        info->reset();
        if (info->weapon && info->weapon->equiped > 0) {
            setActive(marker, true);
            if (image)
                image->color = markerColor(info->weapon->equiped);
        }
    }
}

} // namespace game
