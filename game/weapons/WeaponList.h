// The shop list: one box per catalogue entry, cloned from `weaponBox` when the list starts, three
// to a row. A box's children: 0 the name, 1 the picture holder (its child 0 the picture), 2 the
// price group (child 0 the price), 3 the status group (child 0 "locked", 1 and 2 "owned"), 4 the
// equip group (child 0 primary, child 1 secondary), 5 the stats (damage, clip, fire rate).
#pragma once

#include "platform/core/Json.h"
#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

#include <string_view>

namespace platform {
class Template;
struct Sprite;
} // namespace platform

namespace game {

class WeaponList : public platform::Behaviour {
  public:
    platform::Json weaponData;
    const platform::Template* weaponBox = nullptr;
    float padding = 10.0f;
    float weaponBoxSize = 100.0f;

    void start() override;

    /// Where box k goes: three per row, left to right, then downwards from the list's y.
    platform::Vec3 boxPosition(int k, float listY, float listZ) const;
    /// The picture of a weapon: its template's sprite, else the drawn gun of its kind.
    static const platform::Sprite* weaponPicture(std::string_view name);

  private:
    void fillBox(platform::SceneObject& box, const platform::Json& entry);
};

} // namespace game
