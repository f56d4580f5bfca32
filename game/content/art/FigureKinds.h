// The figure kinds: one row per kind holds everything about it — how it moves, its height, where
// each part sits, where a boss's eyes glow and the recipe that paints its parts. Nothing else
// lists the kinds; adding a look is adding a row in FigureArt.cpp.
#pragma once

#include "game/presentation/Animator.h"
#include "platform/core/Math.h"

#include <span>
#include <string_view>

namespace game::art {

/// One part of a figure: the sprite "<kind>/<part>" at its joint.
struct FigurePart {
    const char* part; // the child's name, as the animator expects it
    float x, y;       // joint in design pixels from the feet
    int order;        // drawing order within the figure
    float restDegrees = 0.0f;
};

struct FigureKind {
    std::string_view kind;
    game::Animator::Style style;
    float height;                         // design pixels
    std::span<const FigurePart> parts;    // back parts first: they draw behind
    std::span<const platform::Vec2> eyes; // a boss's eye glows, from the head's pivot in design pixels
    void (*paint)();                      // adds the sprite of every part
};

/// Every figure kind, the player first.
std::span<const FigureKind> figureKinds();
/// The row of `kind`, or null.
const FigureKind* findFigureKind(std::string_view kind);

} // namespace game::art
