// The span of world x the main camera shows: an enemy outside it takes no damage and does not
// attack, and an off-screen sign marks it.
#pragma once

#include <optional>

namespace game {

struct HorizontalView {
    float left = 0.0f;
    float right = 0.0f;
    /// Strictly inside: an enemy exactly on an edge counts as outside.
    bool contains(float x) const { return left < x && x < right; }
};

/// The main camera's view: its x minus and plus half the view width, where half the width is
/// the world x of the screen point (screen width, 0) minus the camera's x. Nothing (logged once)
/// when the scene has no main camera.
std::optional<HorizontalView> horizontalView();

} // namespace game
