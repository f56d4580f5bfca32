// The level themes: one row per land the night passes through, holding its colours and the tint
// of its sky. Its backdrop sprites are "bg/<name>/far", "/mid", "/near" and "/ground". Nothing
// else lists the themes; the levels are spread over them in this order.
#pragma once

#include "platform/core/Math.h"

#include <span>
#include <string_view>

namespace game::art {

struct Theme {
    std::string_view name;
    platform::Color far, mid, ground, rim, accent;
    platform::Color sky;                            // tint over the shared night sky
    bool embers = false;                            // the accent glows behind the far ridge and in the ground
    platform::Color fog = platform::Color::white(); // tint of the ground fog: the place's light
};

/// Every theme, in the order the levels pass through them.
std::span<const Theme> levelThemes();
/// The row of `name`, or null.
const Theme* findTheme(std::string_view name);

} // namespace game::art
