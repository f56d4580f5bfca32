#include "game/content/StartupScene.h"

#include "game/player/PlayerAbilitiesManager.h"
#include "game/player/PlayerManager.h"
#include "game/profile/CoinManager.h"
#include "game/profile/LevelManager.h"
#include "game/weapons/WeaponManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace game {

void addProfileStores(platform::Scene& scene) {
    scene.createRoot("CoinManager").addBehaviour<CoinManager>();
    scene.createRoot("LevelManager").addBehaviour<LevelManager>();
    scene.createRoot("PlayerManager").addBehaviour<PlayerManager>();
    scene.createRoot("PlayerAbilitiesManager").addBehaviour<PlayerAbilitiesManager>();
    scene.createRoot("WeaponManager").addBehaviour<WeaponManager>();
}

void buildStartupScene(platform::Scene& scene) {
    addProfileStores(scene);
}

} // namespace game
