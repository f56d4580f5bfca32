// The game's drawn sprites: recipes painted into the sprite atlas at start-up. Sprite names:
//
// - figures, one sprite per part, facing left (an unturned figure faces -x):
//   "<kind>/head", "<kind>/torso", "<kind>/armFront", "<kind>/armBack", "<kind>/legFront",
//   "<kind>/legBack" and, where the kind has them, "<kind>/tail", "<kind>/wingFront",
//   "<kind>/wingBack"; the kinds are the rows of figureKinds() (FigureKinds.h).
// - weapons: "gun/pistol", "gun/uzi", "gun/shotgun", "gun/rifle", "gun/laser", "gun/bazooka";
//   projectiles "bullet", "shell", "grenade", "mine", "arrow", "fireball"; "fx/muzzle",
//   "fx/splat", "fx/smoke", "fx/spark", "fx/shield", "fx/eyeGlow" (a boss's eye).
// - pick-ups: "coin", "chest", "chest/open".
// - interface: "ui/panel", "ui/button", "ui/buttonGreen", "ui/buttonRed", "ui/buttonRound",
//   "ui/barBack", "ui/barFill" (sliced), icons "icon/lock", "icon/star", "icon/starEmpty",
//   "icon/coin", "icon/heart", "icon/pause", "icon/play", "icon/sound", "icon/music",
//   "icon/settings", "icon/left", "icon/right", "icon/jump", "icon/reload", "icon/grenade", "icon/mine",
//   "icon/shield", "icon/skull".
// - backgrounds: "bg/sky", "bg/moon", "bg/star", "fx/fog", and for each level theme (the rows
//   of levelThemes(), Themes.h) the parallax layers "bg/<theme>/far", "bg/<theme>/mid", "bg/<theme>/near" and
//   the ground strip "bg/<theme>/ground".
#pragma once

namespace game::art {

/// Adds every recipe to the sprite atlas, before the first frame; later calls do nothing.
void registerArt();

// The recipe groups (registerArt calls them all).
void registerFigures();
void registerWeapons();
void registerPickups();
void registerInterface();
void registerBackgrounds();
/// The monsters' shots ("shot/orb", "shot/star", "shot/dust"), the hearse ("hearse") and its
/// sign ("icon/hearse").
void registerEnemyShots();
void registerAbilityArt();

} // namespace game::art
