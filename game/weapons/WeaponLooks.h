// What a weapon template needs beyond the catalogue's numbers, one row per weapon name in
// "weapons.json": its sprite, shot sound, projectile, muzzle point (design pixels from the grip,
// the gun facing left) and muzzle flash size. Rows that do not read are logged with the file and
// key and skipped.
#pragma once

#include "game/weapons/WeaponHandler.h"
#include "platform/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct WeaponLook {
    std::string name;
    std::string sprite;
    WeaponHandler::GunSound sound = WeaponHandler::GunSound::barreta;
    WeaponHandler::BulletType projectile = WeaponHandler::BulletType::normal;
    platform::Vec2 muzzle{}; // design pixels from the grip
    float flashScale = 1.0f;
};

class WeaponLooks {
  public:
    /// The resource the looks come from, assets/weapons.json.
    static constexpr const char* kResource = "weapons";

    /// Reads the rows of `text`; `file` names it in log lines.
    static std::vector<WeaponLook> parse(std::string_view text, std::string_view file);
    /// The rows of the resource, read once.
    static const std::vector<WeaponLook>& all();
    static const WeaponLook* find(std::string_view name);
};

} // namespace game
