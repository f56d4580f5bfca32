// The authored screens: the title menu with its settings page, the level menu (level, weapons,
// hero, then Play), the armoury, the hero page, and the panels and HUD of a level.
#pragma once

#include "platform/core/Math.h"

namespace platform {
class Scene;
class SceneObject;
} // namespace platform

namespace game::screens {

/// "Menu": the title page, or the level menu when the scene loader asks for it.
void buildMainMenuScene(platform::Scene& scene);
/// The title menu's idle show: the first level played by the bot behind the title's buttons.
void buildAttractScene(platform::Scene& scene);
/// "Settings Menu": the settings page on its own.
void buildSettingsScene(platform::Scene& scene);
/// "Controls Menu": a key for every action, rebound by pressing it, and a reset to defaults.
void buildControlsScene(platform::Scene& scene);
/// "Comfort Menu": shake, hurt flash, hold to fire, aim assist, safe colours, pause on focus loss.
void buildComfortScene(platform::Scene& scene);
/// "Level-Menu": the three-step level menu.
void buildLevelSelectScene(platform::Scene& scene);
/// "Weapon Menu": the armoury.
void buildWeaponShopScene(platform::Scene& scene);
/// "Character Menu": the hero's stats and abilities.
void buildCharacterScene(platform::Scene& scene);

/// The settings page. Standalone, its "Back" loads "Menu"; otherwise the caller wires it.
platform::SceneObject& buildSettingsPage(platform::SceneObject& canvasRoot, bool standalone);
/// The level menu's content under a canvas.
void buildLevelSelect(platform::SceneObject& canvasRoot);
/// The weapon rows (buy, carry, upgrade) centred at `centre`, and the upgrade window.
void buildWeaponRows(platform::SceneObject& parent, platform::Vec2 centre, float rowHeight);
void buildUpgradeWindow(platform::SceneObject& canvasRoot);
/// The hero page: the six stats with their upgrades on the left, the three abilities on the right.
void buildCharacterPage(platform::SceneObject& parent);

/// A level's panels (start, play HUD, win, game over, pause) on the level's canvas root "Canvas",
/// its popup window, loading cover and Escape key. The level builder calls it once and adds its
/// own HUD pieces to the returned canvas root.
platform::SceneObject& buildLevelPanels(platform::Scene& scene);

} // namespace game::screens
