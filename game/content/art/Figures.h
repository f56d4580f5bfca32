// Builds a drawn figure from its parts: a child "figure" under the given root with one child per
// part (named as the animator expects), each with its SpriteRenderer, placed at its joint and
// drawn in a fixed order. Figures face left (-x) unturned. The root then takes an Animator of the
// figure's style.
//
// The player's "armFront" points 33 degrees below the left horizontal at rest, which is where the
// aim's hand rotation (Euler 0, 0, angle - 33 - 180) expects it; a gun put on the arm with
// attachToHand lines up with it.
#pragma once

#include "game/presentation/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteAtlas.h"

#include <string_view>

namespace game::art {

/// Design pixels per world unit, as the atlas counts them.
inline constexpr float kUnitsPerPixel = 1.0f / platform::SpriteAtlas::kPixelsPerUnit;

/// The shade a boss's parts are drawn in (bosses are the same creature, darker, larger).
inline constexpr platform::Color kBossShade{0.62f, 0.6f, 0.72f, 1.0f};

/// The parts of `kind` ("player", "zombie", ... see figureKinds()) under `root`, drawn from
/// `baseOrder` upwards in `sortingLayer`. A boss is drawn darker with glowing eyes (scale its
/// root 2-3x). Returns the "figure" object; an unknown kind is logged and gives an empty figure.
platform::SceneObject& buildFigure(platform::SceneObject& root, std::string_view kind, int baseOrder = 0,
                                   int sortingLayer = platform::SortingLayers::defaultId(),
                                   bool boss = false);

/// Whether the figure table has `kind`.
bool hasFigure(std::string_view kind);

/// The animator style that suits `kind`.
game::Animator::Style figureStyle(std::string_view kind);

/// Puts a gun sprite ("gun/pistol" ...) in the hand of a player figure's front arm, aligned with
/// the arm; returns the gun object (named "gun").
platform::SceneObject& attachToHand(platform::SceneObject& figure, std::string_view gunSprite);

/// Height of the figure in world units (for placing health bars and text anchors).
float figureHeight(std::string_view kind);

} // namespace game::art
