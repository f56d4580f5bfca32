// The start-up scene: the scene loader and the five profile stores, made once and kept across
// every scene; the loader's first start hands over to "Menu".
#pragma once

#include "platform/ui/Font.h"

#include <vector>

namespace platform {
class Scene;
}

namespace game {

/// The five long-lived profile stores, each on its own root object, in the order the rest of the
/// game relies on: wallet, levels, player stats, abilities, weapons.
void addProfileStores(platform::Scene& scene);

void buildStartupScene(platform::Scene& scene);

/// The faces and sizes of every text the loader and the main menu show at first, so their
/// glyphs can be made while the window opens.
std::vector<platform::TextFace> firstScreenTexts();

} // namespace game
