// The scenes between levels: the title menu, the level list and the armoury. The level scenes
// are built in LevelScene.h.
#pragma once

#include "game/content/LevelRegistry.h"

#include <string>
#include <string_view>

namespace platform {
class Scene;
}

namespace game {

void buildMenuScene(platform::Scene& scene);
void buildLevelMenuScene(platform::Scene& scene);
void buildWeaponMenuScene(platform::Scene& scene);

/// "Level-" followed by the level number.
std::string levelSceneName(int level);
/// The backdrop theme of a level: its place in levels.json.
std::string_view levelTheme(int level);

} // namespace game
