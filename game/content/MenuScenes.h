// The scenes between levels: the title menu, the level list, the armoury, and the level scenes
// (a first playable frame of each level until the gameplay fills them).
#pragma once

#include <string>
#include <string_view>

namespace platform {
class Scene;
}

namespace game {

inline constexpr int kLevelCount = 15;

void buildMenuScene(platform::Scene& scene);
void buildLevelMenuScene(platform::Scene& scene);
void buildWeaponMenuScene(platform::Scene& scene);
void buildLevelScene(platform::Scene& scene, int level);

/// "Level-" followed by the level number.
std::string levelSceneName(int level);
/// The backdrop theme of a level: the night moves from the graveyard to the underworld gate.
std::string_view levelTheme(int level);

} // namespace game
