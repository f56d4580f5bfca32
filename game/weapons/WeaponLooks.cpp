/*
 * Turns the JSON object of weapon looks into typed rows and serves them by name. A lookup through
 * find goes to all, which loads and parses the resource on first use and keeps the result; parse
 * hands each member to readRow, which returns a complete row or nothing. One bad row therefore
 * costs only that weapon its look.
 */
#include "game/weapons/WeaponLooks.h"

#include "game/profile/FieldRule.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"

#include <array>

namespace game {

namespace {

const std::array<FieldCheck, 6> kFields = {{{"sprite", FieldKind::text},
                                            {"sound", FieldKind::text},
                                            {"projectile", FieldKind::text},
                                            {"muzzleX", FieldKind::real32},
                                            {"muzzleY", FieldKind::real32},
                                            {"flashScale", FieldKind::real32}}};

std::optional<WeaponLook> readRow(const std::string& name, const platform::Json& row, std::string_view file) {
    if (!row.is_object()) {
        platform::log::warn("{}: \"{}\" is not an object; the weapon is skipped", file, name);
        return std::nullopt;
    }
    // This check has to come before the reads below, which take the strings and dereference the
    // float results without testing them again.
    for (const FieldCheck& f : kFields)
        if (!isValidField(row, f.key, f.kind)) {
            platform::log::warn("{}: \"{}.{}\" is missing or of the wrong kind; the weapon is skipped", file,
                                name, f.key);
            return std::nullopt;
        }
    WeaponLook look;
    look.name = name;
    look.sprite = row["sprite"].get<std::string>();
    const auto sound = WeaponHandler::gunSoundFromName(row["sound"].get<std::string>());
    const auto projectile = WeaponHandler::bulletTypeFromName(row["projectile"].get<std::string>());
    // When both names are unknown only the sound is reported, so the projectile's warning appears
    // once the sound is corrected.
    if (!sound || !projectile) {
        platform::log::warn("{}: \"{}.{}\" names no known {}; the weapon is skipped", file, name,
                            sound ? "projectile" : "sound", sound ? "projectile" : "sound");
        return std::nullopt;
    }
    look.sound = *sound;
    look.projectile = *projectile;
    look.muzzle = {*floatField(row, "muzzleX"), *floatField(row, "muzzleY")};
    look.flashScale = *floatField(row, "flashScale");
    return look;
}

} // namespace

std::vector<WeaponLook> WeaponLooks::parse(std::string_view text, std::string_view file) {
    std::vector<WeaponLook> rows;
    const auto tree = platform::parseJson(text);
    if (!tree || !tree->is_object()) {
        platform::log::warn("{}: not a JSON object of weapons; no weapon has a look", file);
        return rows;
    }
    for (auto it = tree->begin(); it != tree->end(); ++it)
        if (auto look = readRow(it.key(), it.value(), file))
            rows.push_back(std::move(*look));
    return rows;
}

const std::vector<WeaponLook>& WeaponLooks::all() {
    // A missing resource is remembered as an empty list and not tried again. The vector is never
    // changed after this, so the pointers find returns stay valid until program exit.
    static const std::vector<WeaponLook> rows = [] {
        const auto text = platform::Resources::loadText(kResource);
        return text ? parse(*text, "weapons.json") : std::vector<WeaponLook>{};
    }();
    return rows;
}

const WeaponLook* WeaponLooks::find(std::string_view name) {
    for (const WeaponLook& look : all())
        if (look.name == name)
            return &look;
    // Null covers both a weapon with no row and one whose row was skipped.
    return nullptr;
}

} // namespace game
