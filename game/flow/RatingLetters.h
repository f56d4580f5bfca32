// The letters a score earns, "E" below 30 up to "A+" from 95, and the colour each band is shown in
// on the level boxes.
#pragma once

#include "platform/core/Math.h"

#include <string_view>

namespace game {

/// The win panel's letter: "E" for anything below 30.
std::string_view ratingLetter(int score);
/// The level box's colour of a scored band (only meaningful for a score of 1 or more).
platform::Color ratingColor(int score);

} // namespace game
