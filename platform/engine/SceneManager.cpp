/*
 * Maps scene names to builders, holds the listeners told of finished loads, and passes load
 * requests to the current engine. A load checks the name first and then travels as a SceneLoad.
 * Builders and listeners sit in one static registry, apart from any engine.
 */
#include "platform/engine/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

#include <map>
#include <vector>

namespace platform {

namespace {
struct Registry {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<std::pair<int, SceneManager::LoadedListener>> listeners;
    int nextListener = 1;
};

// Created on first use, so registering from a static initialiser works whatever order those run
// in.
Registry& registry() {
    static Registry r;
    return r;
}
} // namespace

void SceneManager::registerScene(std::string name, Builder builder) {
    registry().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::hasScene(std::string_view name) {
    return registry().builders.contains(name);
}

// The pointer leads into the map, whose entries do not move as others are added; registering the
// same name again replaces the builder it points at.
const SceneManager::Builder* SceneManager::builder(std::string_view name) {
    auto& b = registry().builders;
    const auto it = b.find(name);
    return it == b.end() ? nullptr : &it->second;
}

bool SceneManager::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        log::error("unknown scene \"{}\": load refused", name);
        return false;
    }
    Engine::current().requestLoad(std::make_shared<SceneLoad>(std::string(name)), true);
    return true;
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(std::string_view name) {
    if (!hasScene(name)) {
        log::error("unknown scene \"{}\": load refused", name);
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>(std::string(name));
    // Shared with the engine, so the caller can watch progress and hold back activation on the
    // same object.
    Engine::current().requestLoad(load, false);
    return load;
}

bool SceneManager::isLoading() {
    return Engine::current().isLoading();
}

std::string SceneManager::activeSceneName() {
    return Engine::current().activeScene().name();
}

int SceneManager::addLoadedListener(LoadedListener listener) {
    auto& r = registry();
    r.listeners.emplace_back(r.nextListener, std::move(listener));
    return r.nextListener++;
}

void SceneManager::removeLoadedListener(int id) {
    std::erase_if(registry().listeners, [id](const auto& l) { return l.first == id; });
}

namespace detail {
void notifySceneLoaded(Scene& scene) {
    // Copy: a listener may add or remove listeners.
    const auto listeners = registry().listeners;
    // A listener removed during this pass is still called, and one added waits for the next load.
    for (const auto& [id, listener] : listeners)
        listener(scene);
}
} // namespace detail

} // namespace platform
