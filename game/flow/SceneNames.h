// The names of the game's scenes, each written here and nowhere else.
#pragma once

#include <string>
#include <string_view>

namespace game {

/// The scene every run starts in: it creates the long-lived objects and hands over to the first
/// scene (kMenuScene unless the command line asks for another).
inline constexpr const char* kStartupScene = "Startup";
inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kLevelMenuScene = "Level-Menu";
inline constexpr const char* kWeaponMenuScene = "Weapon Menu";
inline constexpr const char* kCharacterMenuScene = "Character Menu";
inline constexpr const char* kSettingsMenuScene = "Settings Menu";
/// The title menu's idle show: a fight the autoplay player plays behind the title's buttons.
inline constexpr const char* kAttractScene = "Attract";
inline constexpr const char* kControlsMenuScene = "Controls Menu";
inline constexpr const char* kComfortMenuScene = "Comfort Menu";
/// Every drawing, sound and physics piece at work on one screen.
inline constexpr const char* kSandboxScene = "Sandbox";
/// Every monster kind and the hearse on one sheet, each caught in its attack.
inline constexpr const char* kBestiaryScene = "Bestiary";
/// The first level under its short name.
inline constexpr const char* kFirstLevelShortScene = "1";

/// "Level-" followed by the level number.
std::string levelSceneName(int level);
/// The level number of a level scene's name ("Level-3" gives 3, the short "1" gives 1); 0 for
/// every other name, "Level-Menu" and "Level-0" included.
int levelOfScene(std::string_view name);

} // namespace game
