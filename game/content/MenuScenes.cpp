#include "game/content/MenuScenes.h"

#include "game/content/art/Themes.h"

namespace game {

std::string_view levelTheme(int level) {
    const LevelInfo* info = LevelRegistry::get().find(level);
    return info ? std::string_view(info->place) : art::levelThemes().front().name;
}

} // namespace game
