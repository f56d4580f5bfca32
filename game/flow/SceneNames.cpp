/*
 * Builds level scene names from numbers and parses them back into numbers.
 */
#include "game/flow/SceneNames.h"

#include <charconv>

namespace game {

namespace {
constexpr std::string_view kLevelScenePrefix = "Level-";
} // namespace

std::string levelSceneName(int level) {
    return std::string(kLevelScenePrefix) + std::to_string(level);
}

int levelOfScene(std::string_view name) {
    if (name == kFirstLevelShortScene)
        return 1;
    if (!name.starts_with(kLevelScenePrefix))
        return 0;
    const std::string_view digits = name.substr(kLevelScenePrefix.size());
    int level = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // The number must fill the whole rest: "Level-3x" stops at the x and gives 0, as do an empty
    // rest and a value too large for int.
    if (ec != std::errc() || end != digits.data() + digits.size() || level < 1)
        return 0;
    return level;
}

} // namespace game
