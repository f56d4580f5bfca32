// The level scenes "Level-1".."Level-15": one builder makes each from its level registry entry,
// with the pieces every level has (game state, spawner, pools, rewards, popup, HUD, start panel).
#pragma once

#include "game/content/LevelRegistry.h"

namespace platform {
class Scene;
class SceneObject;
} // namespace platform

namespace game {

/// The level scene of `level`; an unknown level is logged and builds the pieces without waves.
void buildLevelScene(platform::Scene& scene, int level);

/// Spawn points stand this far either side of the screen's centre, at the edges of the view.
inline constexpr float kSpawnPointX = 17.0f;

/// The popup window (with its backdrop and four windows) under `canvasRoot`.
platform::SceneObject& addPopupWindow(platform::SceneObject& canvasRoot);

/// Stand-in templates for pool slots whose real templates are not written yet: a monster figure
/// that walks toward the player, a coin, and floating texts. The real templates, registered
/// after this, replace them; a slot that already has a template keeps it.
void registerLevelStandIns();

} // namespace game
