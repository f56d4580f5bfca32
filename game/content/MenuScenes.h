// The scenes between levels: the title menu, the level list, the armoury, and the level scenes
// (a first playable frame of each level until the gameplay fills them).
#pragma once

#include "game/flow/SceneNames.h"
#include "platform/core/Math.h"

#include <string_view>

namespace platform {
class Scene;
}

namespace game {

/// How many levels the game has. The level table will own this number; until it does, the level
/// list, the scene registry and the themes all read it here.
inline constexpr int kLevelCount = 15;

void buildMenuScene(platform::Scene& scene);
void buildLevelMenuScene(platform::Scene& scene);
void buildWeaponMenuScene(platform::Scene& scene);
void buildLevelScene(platform::Scene& scene, int level);

/// Where the box of `level` (1-based) sits in the level list of `count` levels, in canvas units:
/// five a row, the rows spread over the band between the title and the Back button.
platform::Vec2 levelGridCell(int level, int count);
/// The backdrop theme of a level: the night moves from the graveyard to the underworld gate.
std::string_view levelTheme(int level);

} // namespace game
