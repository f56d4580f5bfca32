// The scenes between levels: the title menu, the level list and the armoury. The level scenes
// are built in LevelScene.h.
#pragma once

#include "game/content/LevelRegistry.h"
#include "game/flow/SceneNames.h"
#include "platform/core/Math.h"

#include <string_view>

namespace platform {
class Scene;
}

namespace game {

void buildMenuScene(platform::Scene& scene);
void buildLevelMenuScene(platform::Scene& scene);
void buildWeaponMenuScene(platform::Scene& scene);

/// Where the box of `level` (1-based) sits in the level list of `count` levels, in canvas units:
/// five a row, the rows spread over the band between the title and the Back button.
platform::Vec2 levelGridCell(int level, int count);
/// The backdrop theme of a level: its place in levels.json.
std::string_view levelTheme(int level);

} // namespace game
