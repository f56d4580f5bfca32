// One template builder per family of monsters: how a kind moves and is put together. Builders
// read nothing but their row, so a new kind of an existing family needs no code.
#pragma once

#include <memory>
#include <string_view>

namespace platform {
class SceneObject;
enum class BodyType;
} // namespace platform

namespace game {

struct MonsterRow;

using MonsterBuilder = std::unique_ptr<platform::SceneObject> (*)(const MonsterRow& row);

/// The objects of a monster its family's behaviours point at.
struct MonsterPieces {
    platform::SceneObject* zone = nullptr;    // child 2: the melee or contact zone
    platform::SceneObject* rayFrom = nullptr; // where the range ray leaves
    platform::SceneObject* slashAt = nullptr; // where a slash shows
    platform::SceneObject* muzzle = nullptr;  // where shots leave
    float height = 0.0f;                      // the figure's height in the monster's own units
};

/// Everything every monster has: body, stats, hit controller, figure (child 0), health bar (1),
/// attack zone (2), text anchor (3), the range ray's origin, the slash point, the muzzle, the
/// animator, EnemyAI and its animation. The family adds its attack and its way of moving.
std::unique_ptr<platform::SceneObject> buildMonsterBody(const MonsterRow& row, MonsterPieces& pieces,
                                                        platform::BodyType bodyType);
/// A melee strike through the attack zone, with the row's slash.
void addMelee(platform::SceneObject& root, const MonsterRow& row, const MonsterPieces& pieces);

/// Walks on the ground toward the player and strikes in melee: jointed rows fall apart on their
/// hinges, the rest go up in smoke. Fast walkers are walkers with a higher speed in their row.
std::unique_ptr<platform::SceneObject> buildWalker(const MonsterRow& row);
/// Walks and keeps its distance, firing the row's projectile (a volley of them for a boss).
std::unique_ptr<platform::SceneObject> buildRangedWalker(const MonsterRow& row);
/// Hops without pause toward the player and strikes on landing.
std::unique_ptr<platform::SceneObject> buildHopper(const MonsterRow& row);
/// Hovers over the ground; dives at the player, shoots from above, or both.
std::unique_ptr<platform::SceneObject> buildFlier(const MonsterRow& row);
/// Bounces toward the player and hurts on contact.
std::unique_ptr<platform::SceneObject> buildBouncer(const MonsterRow& row);
/// Runs at the player and blows itself up.
std::unique_ptr<platform::SceneObject> buildRunner(const MonsterRow& row);
/// Strikes in melee and fires the row's projectile in the same attack (the final boss).
std::unique_ptr<platform::SceneObject> buildBrawler(const MonsterRow& row);

/// The builder of `family`; an unknown family gets the walker as a stand-in (so its kind still
/// spawns and fights), and `isStandIn` says so.
MonsterBuilder familyBuilder(std::string_view family, bool* isStandIn = nullptr);

} // namespace game
