/*
 * Fills the weapon shop with boxes when the list starts. The start method takes the catalogue from
 * the weapon manager, builds one box per entry from the box template, places it by its running
 * number and hands it to fillBox, which writes the texts, picks the picture and shows the status.
 * The box's children are reached by fixed index, so the template's child order and this code have
 * to change together. The small helpers at the top accept null objects, so an absent child leaves
 * its part of the box unset.
 */
#include "game/weapons/WeaponList.h"

#include "game/weapons/WeaponManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <array>
#include <string>

namespace game {

namespace {
constexpr int kColumns = 3;

// The drawn gun of each catalogue weapon, for a weapon whose template has no picture yet.
struct Picture {
    std::string_view weapon;
    std::string_view sprite;
};
constexpr std::array<Picture, 9> kPictures{{{"Barreta", "gun/pistol"},
                                            {"Uzi", "gun/uzi"},
                                            {"Shotgun", "gun/shotgun"},
                                            {"PindadS22", "gun/rifle"},
                                            {"MP45", "gun/uzi"},
                                            {"MP4A", "gun/rifle"},
                                            {"AK47", "gun/rifle"},
                                            {"Bazooka", "gun/bazooka"},
                                            {"Laser", "gun/laser"}}};

void setText(platform::SceneObject* o, std::string_view text) {
    if (auto* t = o ? o->getBehaviour<platform::UiText>() : nullptr)
        t->setText(text);
}

void setActive(platform::SceneObject* o, bool on) {
    if (o)
        o->setActive(on);
}

// Passes null through, so a lookup two levels down can be written in one expression without
// testing the parent first.
platform::SceneObject* childOf(platform::SceneObject* o, std::size_t i) {
    return o ? o->child(i) : nullptr;
}

/// A JSON number as the catalogue file writes it.
std::string valueText(const platform::Json& v) {
    // A string is returned bare because dump would keep its JSON quotes: the string "500" shows as
    // 500, and the number 0.15 goes through dump.
    return v.is_string() ? v.get<std::string>() : v.dump();
}
} // namespace

const platform::Sprite* WeaponList::weaponPicture(std::string_view name) {
    // Not every weapon has its template yet; asking for a missing one would log an error.
    const std::string path = "prefabs/weapons/" + std::string(name);
    // The template is built only to look inside it. The temporary tree goes away when this
    // statement ends and just the sprite pointer leaves, so the sprite must be owned by something
    // that lives longer than the tree.
    if (const platform::Template* t =
            platform::Resources::hasTemplate(path) ? platform::Resources::loadTemplate(path) : nullptr)
        if (auto tree = t->build())
            if (auto* r = tree->getBehaviourInChildren<platform::SpriteRenderer>(true); r && r->sprite)
                return r->sprite;
    for (const Picture& p : kPictures)
        if (p.weapon == name)
            return platform::SpriteAtlas::find(p.sprite);
    // A name that is neither a template nor in the table still gets a picture.
    return platform::SpriteAtlas::find("gun/pistol");
}

// With the default sizes (box 100, padding 10), k = 4 gives column 1 and row 1: x = 10 * 2 + 1 *
// 110 = 130, and y = listY - (100 + 6.67), about 106.67 below the first row.
platform::Vec3 WeaponList::boxPosition(int k, float listY, float listZ) const {
    const int c = k % kColumns;
    const int r = k / kColumns;
    const float x = 10.0f * static_cast<float>(c + 1) + static_cast<float>(c) * (weaponBoxSize + padding);
    const float y = listY - static_cast<float>(r) * (weaponBoxSize + padding / 1.5f);
    return {x, y, listZ};
}

void WeaponList::start() {
    WeaponManager* store = WeaponManager::s.get();
    if (!store || !weaponBox) {
        platform::log::warn("the weapon list has no catalogue or no box template");
        return;
    }
    // This is the list's own copy, and the boxes are filled from it once, so a later purchase or
    // upgrade does not change a box by itself.
    weaponData = store->getWeaponData();
    const platform::Vec3 origin = transform().position();
    int k = 0;
    for (const platform::Json& entry : weaponData) {
        std::unique_ptr<platform::SceneObject> built = weaponBox->build();
        if (!built)
            continue;
        platform::SceneObject& box = object().addChild(std::move(built));
        // The number advances only for a box that was really built, so a failed build leaves no
        // gap in the grid.
        box.transform().setLocalPosition(boxPosition(k++, origin.y, origin.z));
        box.transform().setLocalScale({1, 1, 1});
        fillBox(box, entry);
    }
}

void WeaponList::fillBox(platform::SceneObject& box, const platform::Json& entry) {
    const std::string name = entry.value("name", std::string());
    setText(box.child(0), name);
    if (auto* picture = childOf(box.child(1), 0))
        if (auto* image = picture->getBehaviour<platform::UiImage>())
            image->sprite = weaponPicture(name);
    // A number the entry lacks is shown as 0.
    setText(childOf(box.child(2), 0), valueText(entry.value("price", platform::Json(0))));
    platform::SceneObject* stats = box.child(5);
    setText(childOf(stats, 0), valueText(entry.value("damage", platform::Json(0))));
    setText(childOf(stats, 1), valueText(entry.value("bulletCapacity", platform::Json(0))));
    setText(childOf(stats, 2), valueText(entry.value("fireRate", platform::Json(0))));

    platform::SceneObject* status = box.child(3);
    // An entry without the key counts as locked and shows its price. Apart from the price group,
    // children are only switched on here, so the template decides which of them start hidden.
    if (entry.value("locked", true)) {
        setActive(box.child(2), true);
        setActive(childOf(status, 0), true);
        return;
    }
    setActive(box.child(2), false);
    setActive(childOf(status, 1), true);
    setActive(childOf(status, 2), true);
    const int equiped = entry.value("equiped", 0);
    // 1 marks the primary and lights child 0; another non-zero value, such as 2, lights child 1.
    if (equiped != 0) {
        platform::SceneObject* group = box.child(4);
        setActive(group, true);
        setActive(childOf(group, equiped == 1 ? 0 : 1), true);
    }
}

} // namespace game
