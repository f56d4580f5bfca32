// "Bestiary": one screen with every monster kind and the hearse, each in its own labelled cell of
// a grid, caught in its attack. Every cell holds a stand-in of the player (on the player's layer,
// so the range rays find it) and one monster built by its family's builder from its own row, only
// smaller where a boss would not fit and hovering lower; the monsters' own behaviours do the
// rest. A director points each monster and each projectile at its cell's stand-in and times the
// attacks so that, kBestiaryShowSeconds into the scene, every kind is mid-strike, mid-shot,
// mid-dive or winding up its fuse, and the hearse is crossing its cell; from that moment game
// time stands still (time scale 0), so every later frame draws the same sheet.
//
// Under the root "Bestiary Cells" each cell is a child named after its kind ("Car" for the
// hearse), holding the monster (or the hearse) and its "Target".
#pragma once

namespace game {

/// Seconds into the scene at which every cell shows its attack (its 120th frame at 60 a second).
inline constexpr float kBestiaryShowSeconds = 2.0f;
/// The cell of the hearse.
inline constexpr const char* kBestiaryCarCell = "Car";

void registerBestiary();

} // namespace game
