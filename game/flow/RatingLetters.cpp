#include "game/flow/RatingLetters.h"

#include <array>

namespace game {

namespace {
struct Band {
    int from; // lowest score of the band
    std::string_view letter;
    platform::Color color;
};

constexpr platform::Color rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            1.0f};
}

// Highest band first; the first band the score reaches is its own.
constexpr std::array<Band, 9> kBands{{
    {95, "A+", rgb(255, 205, 0)},
    {90, "A", rgb(255, 205, 0)},
    {80, "B+", rgb(154, 23, 156)},
    {70, "B", rgb(154, 23, 156)},
    {60, "C+", rgb(18, 99, 2)},
    {50, "C", rgb(18, 99, 2)},
    {40, "D+", rgb(0, 11, 126)},
    {30, "D", rgb(0, 11, 126)},
    {-2147483647 - 1, "E", rgb(150, 0, 0)},
}};

const Band& band(int score) {
    for (const Band& b : kBands)
        if (score >= b.from)
            return b;
    return kBands.back();
}
} // namespace

std::string_view ratingLetter(int score) {
    return band(score).letter;
}

platform::Color ratingColor(int score) {
    return band(score).color;
}

} // namespace game
