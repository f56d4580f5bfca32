#include "game/content/Content.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace game {

void registerContent() {
    platform::SceneManager::registerScene(kStartupScene, [](platform::Scene&) {});
}

} // namespace game
