// The colours of the night frontier (see the art direction): every recipe picks from here, so
// the whole game keeps one look.
#pragma once

#include "platform/core/Math.h"

namespace game::art {

using platform::Color;

// Sky and land.
inline constexpr Color kSkyTop = Color::hex(0x141a3a);
// Higher than kSkyTop in each channel (red 0x14 to 0x3b, green 0x1a to 0x2d, blue 0x3a to 0x5c),
// so a blend from top to horizon brightens downward.
inline constexpr Color kSkyHorizon = Color::hex(0x3b2d5c);
inline constexpr Color kMoon = Color::hex(0xf2ecd0);
inline constexpr Color kFar1 = Color::hex(0x241f44);
// A step lighter than kFar1 in all three channels; swapping the two would reverse their order of
// brightness.
inline constexpr Color kFar2 = Color::hex(0x2f2952);
inline constexpr Color kEarth = Color::hex(0x3a2a22);
inline constexpr Color kGrass = Color::hex(0x4f6b3a);

// The player.
inline constexpr Color kJacket = Color::hex(0xd9822b);
inline constexpr Color kTrousers = Color::hex(0x2f4a7a);
inline constexpr Color kSkin = Color::hex(0xf0c49a);
// Not pure black: blue is the highest channel (0x1f against 0x15 and 0x12), which keeps the line
// in the violet range of the sky.
inline constexpr Color kOutline = Color::hex(0x15121f);
inline constexpr Color kHair = Color::hex(0x5a3522);
inline constexpr Color kBoots = Color::hex(0x3b2a26);

// Monster families.
inline constexpr Color kUndead = Color::hex(0x7fa34b);
inline constexpr Color kUndeadDark = Color::hex(0x4d6b34);
inline constexpr Color kHell = Color::hex(0xc23b2a);
inline constexpr Color kHellBright = Color::hex(0xff8a3d);
inline constexpr Color kWitch = Color::hex(0x8e4fc4);
inline constexpr Color kSpectre = Color::hex(0x5fd3d6);
inline constexpr Color kBeast = Color::hex(0x8a6a4f);
inline constexpr Color kBeastGrey = Color::hex(0x7d7a86);
inline constexpr Color kGlowEye = Color::hex(0xffe36b);
inline constexpr Color kPumpkin = Color::hex(0xf08a24);

// Effects.
inline constexpr Color kFlashCore = Color::hex(0xfff1a8);
// Keeps the full red of kFlashCore while green falls from 0xf1 to 0x9d and blue from 0xa8 to 0x2e,
// so the flash turns from pale yellow to orange.
inline constexpr Color kFlashEdge = Color::hex(0xff9d2e);
inline constexpr Color kBlood = Color::hex(0xb3122b);
inline constexpr Color kLaser = Color::hex(0x6cf2ff);
inline constexpr Color kCoin = Color::hex(0xffd23f);
inline constexpr Color kCoinRim = Color::hex(0xb8860b);
inline constexpr Color kSmoke = Color::hex(0x8b8796);

// Interface.
inline constexpr Color kPanel = Color::hex(0x1c1830, 0.9f);
// Passes no second argument, unlike the 0.9 of kPanel.
inline constexpr Color kPanelRim = Color::hex(0xf0b43c);
inline constexpr Color kDanger = Color::hex(0xe5484d);
inline constexpr Color kSuccess = Color::hex(0x46c16b);
inline constexpr Color kMetal = Color::hex(0x6e7485);
inline constexpr Color kMetalDark = Color::hex(0x3c4050);
inline constexpr Color kWood = Color::hex(0x7a4a2a);

} // namespace game::art
