// What the level scenes and the menus share: the place each level is drawn in.
#pragma once

#include "game/content/LevelRegistry.h"
#include "game/flow/SceneNames.h"

#include <string_view>

namespace game {

/// The backdrop theme of a level: its place in levels.json.
std::string_view levelTheme(int level);

} // namespace game
