/*
 * Asks the scene manager whether a load is pending before starting a direct one. The route through
 * the loader makes no such test here, because SceneController::loadLevelName() does it itself.
 */
#include "game/flow/SceneLoads.h"

#include "game/flow/SceneController.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneManager.h"

namespace game {

bool refuseSecondLoad(std::string_view name) {
    if (!platform::SceneManager::isLoading())
        return false;
    platform::log::warn("load of \"{}\" refused: another scene is still loading", name);
    return true;
}

std::shared_ptr<platform::SceneLoad> loadSceneAsyncOnce(std::string_view name) {
    if (refuseSecondLoad(name))
        return nullptr;
    return platform::SceneManager::loadSceneAsync(name);
}

bool loadSceneOnce(std::string_view name) {
    if (refuseSecondLoad(name))
        return false;
    return platform::SceneManager::loadScene(name);
}

void loadThroughLoader(std::string_view name) {
    if (SceneController* loader = SceneController::s.get()) {
        loader->loadLevelName(name);
        return;
    }
    platform::log::warn("no scene loader: \"{}\" is loaded directly", name);
    // The returned handle is dropped, so the caller is not told whether the load started.
    loadSceneAsyncOnce(name);
}

} // namespace game
