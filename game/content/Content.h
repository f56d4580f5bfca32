// Registers every scene and object template of the game with the engine.
#pragma once

#include "game/flow/SceneNames.h"

#include <string>
#include <vector>

namespace game {

void registerContent();

/// Every scene registerContent registers, in the order it registers them.
std::vector<std::string> sceneNames();

} // namespace game
