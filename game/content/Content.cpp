#include "game/content/Content.h"

#include "game/audio/AudioButtons.h"
#include "game/content/LevelScene.h"
#include "game/content/MenuScenes.h"
#include "game/content/PlayerContent.h"
#include "game/content/Sandbox.h"
#include "game/content/StartupScene.h"
#include "game/content/art/Art.h"
#include "game/content/monsters/MonsterRegistry.h"
#include "game/flow/StateBehaviours.h"
#include "platform/engine/SceneManager.h"

#include <string>

namespace game {

void registerContent() {
    static bool once = false;
    if (!once) {
        art::registerArt();
        // First, so that the real templates registered after them take their places.
        registerLevelStandIns();
        ChangeGameState::defineUiMethods();
        PlaySoundOnClick::defineUiMethods();
        once = true;
    }
    using platform::SceneManager;
    SceneManager::registerScene(kStartupScene, buildStartupScene);
    SceneManager::registerScene("Menu", buildMenuScene);
    SceneManager::registerScene("Level-Menu", buildLevelMenuScene);
    SceneManager::registerScene("Weapon Menu", buildWeaponMenuScene);
    for (int level = 1; level <= kLevelCount; ++level)
        SceneManager::registerScene(levelSceneName(level),
                                    [level](platform::Scene& s) { buildLevelScene(s, level); });
    // "1" is the first level under its short name.
    SceneManager::registerScene("1", [](platform::Scene& s) { buildLevelScene(s, 1); });
    registerSandbox();
    registerPlayerContent();
    MonsterRegistry::registerTemplates();
}

} // namespace game
