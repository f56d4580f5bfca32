// The one rule every scene change follows: while a load is under way (through the scene loader
// or started directly), a second one is refused and logged, so a double tap never stacks loads.
#pragma once

#include <memory>
#include <string_view>

namespace platform {
class SceneLoad;
}

namespace game {

/// True (logged) while any scene load is pending.
bool refuseSecondLoad(std::string_view name);
/// A direct asynchronous load (no loader overlay, no music stop); nullptr when refused or unknown.
std::shared_ptr<platform::SceneLoad> loadSceneAsyncOnce(std::string_view name);
/// A direct load at the end of this frame; false when refused or unknown.
bool loadSceneOnce(std::string_view name);
/// Through the scene loader (overlay, music stop); logged and ignored when there is no loader.
void loadThroughLoader(std::string_view name);

} // namespace game
