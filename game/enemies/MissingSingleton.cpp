/*
 * Remembers reported names in a fixed array, so a repeated miss stays quiet; s_count marks how
 * many entries are valid.
 */
#include "game/enemies/MissingSingleton.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <array>

namespace game {

namespace {
constexpr std::size_t kMaxReports = 16;
// Holds views, not copies: the text behind each name must outlive its entry.
std::array<std::string_view, kMaxReports> s_reported{};
std::size_t s_count = 0;
} // namespace

void reportMissingOnce(std::string_view what) {
    const auto end = s_reported.begin() + static_cast<std::ptrdiff_t>(s_count);
    if (std::find(s_reported.begin(), end, what) != end)
        return;
    platform::log::warn("an enemy needs {} and the scene has none: that part is skipped", what);
    if (s_count < kMaxReports)
        s_reported[s_count++] = what;
}

void resetMissingReports() {
    s_count = 0;
}

} // namespace game
