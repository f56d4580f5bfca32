// The program's icon for desktops: the moon over a grave on the night sky, in the game's
// palette. Painted like every other picture of the game; the build writes it as a PNG.
#pragma once

#include "platform/render/Painter.h"

namespace game::art {

/// The icon's canvas, in pixels.
inline constexpr int kAppIconSize = 128;

void paintAppIcon(platform::Painter& p);

} // namespace game::art
