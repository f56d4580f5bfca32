// One template builder per family of monsters: how a kind moves and is put together. Builders
// read nothing but their row, so a new kind of an existing family needs no code.
#pragma once

#include <memory>
#include <string_view>

namespace platform {
class SceneObject;
}

namespace game {

struct MonsterRow;

using MonsterBuilder = std::unique_ptr<platform::SceneObject> (*)(const MonsterRow& row);

/// Walks on the ground toward the player and strikes in melee: jointed rows fall apart on their
/// hinges, the rest go up in smoke. Also builds hoppers (the hop is their figure's animation).
std::unique_ptr<platform::SceneObject> buildWalker(const MonsterRow& row);

/// The builder of `family`; a family without its own builder yet gets the walker as a stand-in
/// (so its kind still spawns and fights), and `isStandIn` says so.
MonsterBuilder familyBuilder(std::string_view family, bool* isStandIn = nullptr);

} // namespace game
