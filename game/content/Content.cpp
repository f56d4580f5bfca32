/*
 * Hands the engine the game's scenes and templates as names bound to build functions, so
 * registering a scene does not build it. registerContent works in two parts: templates and UI
 * methods go in once per process, behind a static flag, while layers, the hit size and the scenes
 * are set again on every call. Template order matters inside the guarded part, because some
 * registrations replace an earlier template and others yield to it. sceneNames walks the same menu
 * table and level range without asking the engine, so a change to one function usually needs the
 * same change in the other.
 */
#include "game/content/Content.h"

#include "game/GameLayers.h"
#include "game/audio/AudioButtons.h"
#include "game/content/AbilityContent.h"
#include "game/content/Bestiary.h"
#include "game/content/EffectTemplates.h"
#include "game/content/EnemyShotTemplates.h"
#include "game/content/LevelScene.h"
#include "game/content/MenuScenes.h"
#include "game/content/MonsterArena.h"
#include "game/content/PlayerContent.h"
#include "game/content/Sandbox.h"
#include "game/content/StartupScene.h"
#include "game/content/UiKit.h"
#include "game/content/art/Art.h"
#include "game/content/monsters/MonsterRegistry.h"
#include "game/content/screens/Screens.h"
#include "game/flow/LevelBox.h"
#include "game/flow/LoadSceneOnClick.h"
#include "game/flow/StateBehaviours.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/UiSystem.h"

#include <iterator>

namespace game {

namespace {

// Holds a plain function pointer, so only builders that need no captured value fit; the levels
// need their number and are registered with lambdas instead.
struct NamedScene {
    const char* name;
    void (*build)(platform::Scene&);
};

// The scenes between levels; the level scenes and the sandbox follow them.
const NamedScene kMenuScenes[] = {{kStartupScene, buildStartupScene},
                                  {kMenuScene, screens::buildMainMenuScene},
                                  {kLevelMenuScene, screens::buildLevelSelectScene},
                                  {kWeaponMenuScene, screens::buildWeaponShopScene},
                                  {kCharacterMenuScene, screens::buildCharacterScene},
                                  {kSettingsMenuScene, screens::buildSettingsScene},
                                  {kAttractScene, screens::buildAttractScene},
                                  {kControlsMenuScene, screens::buildControlsScene},
                                  {kComfortMenuScene, screens::buildComfortScene}};

} // namespace

void registerContent() {
    registerGameLayers();
    platform::UiSystem::minimumHitSize = ui::kMinimumHitSize;
    static bool once = false;
    if (!once) {
        art::registerArt();
        // First, so that the real templates registered after them take their places.
        registerLevelStandIns();
        MonsterRegistry::registerTemplates();
        registerEffectTemplates();
        // Its puffs yield to a template already at their path, so whatever claims such a path
        // earlier in this block keeps it.
        registerEnemyShotTemplates();
        registerAbilityTemplates();
        ChangeGameState::defineUiMethods();
        ChangeStateOnClick::defineUiMethods();
        PlaySoundOnClick::defineUiMethods();
        LoadSceneOnClick::defineUiMethods();
        LoadGameLevelOnClick::defineUiMethods();
        // Set last: if a registration above throws, the next call runs the whole block again.
        once = true;
    }
    using platform::SceneManager;
    for (const NamedScene& scene : kMenuScenes)
        SceneManager::registerScene(scene.name, scene.build);
    // Levels count from 1 up to and including kLevelCount. The lambda copies `level`, since the
    // loop variable is gone by the time a scene is built.
    for (int level = 1; level <= kLevelCount; ++level)
        SceneManager::registerScene(levelSceneName(level),
                                    [level](platform::Scene& s) { buildLevelScene(s, level); });
    SceneManager::registerScene(kFirstLevelShortScene, [](platform::Scene& s) { buildLevelScene(s, 1); });
    registerSandbox();
    registerMonsterArena();
    registerBestiary();
    registerPlayerContent();
}

std::vector<std::string> sceneNames() {
    std::vector<std::string> names;
    // The 3 stands for the single names added after the loops; a wrong count here costs only
    // memory or a reallocation.
    names.reserve(std::size(kMenuScenes) + static_cast<std::size_t>(kLevelCount) + 3);
    for (const NamedScene& scene : kMenuScenes)
        names.emplace_back(scene.name);
    for (int level = 1; level <= kLevelCount; ++level)
        names.push_back(levelSceneName(level));
    names.emplace_back(kFirstLevelShortScene);
    names.emplace_back(kSandboxScene);
    names.emplace_back(kBestiaryScene);
    return names;
}

} // namespace game
