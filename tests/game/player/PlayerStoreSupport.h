// Set-up for the player store tests: the stores made as the start-up scene makes them, restarted
// as a new run of the game would, and the files they keep.
#pragma once

#include "game/player/PlayerAbilitiesManager.h"
#include "game/player/PlayerManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "tests/game/profile/ProfileTestSupport.h"

#include <string>

namespace playertest {

using platform::Json;

inline std::string seedFile(const char* name) {
    return profiletest::readFile(platform::Resources::assetsDir() / "Files" / name);
}

class PlayerStoreTest : public profiletest::ProfileTest {
  protected:
    /// Ends the stores of the previous run, then makes new ones in a start-up scene.
    void startStores(game::StoreSettings settings = {}, bool withAbilities = true) {
        endStores();
        platform::SceneManager::registerScene("Player Stores Test", [=](platform::Scene& scene) {
            scene.createRoot("Player").addBehaviour<game::PlayerManager>(settings);
            if (withAbilities)
                scene.createRoot("Abilities").addBehaviour<game::PlayerAbilitiesManager>(settings);
        });
        ASSERT_TRUE(rt.loadScene("Player Stores Test"));
    }
    void endStores() {
        if (game::PlayerManager::p)
            platform::SceneObject::destroy(&game::PlayerManager::p->object());
        if (game::PlayerAbilitiesManager::pa)
            platform::SceneObject::destroy(&game::PlayerAbilitiesManager::pa->object());
        rt.stepFrame();
    }

    game::PlayerManager& player() { return *game::PlayerManager::p; }
    game::PlayerAbilitiesManager& abilities() { return *game::PlayerAbilitiesManager::pa; }

    std::string statsText() const { return profiletest::readFile(dataFile("player-stats.json")); }
    Json statsFile() const { return Json::parse(statsText()); }
    void setStatsFile(const Json& tree) {
        profiletest::writeFile(dataFile("player-stats.json"), tree.dump(4));
    }

    std::string abilitiesText() const { return profiletest::readFile(dataFile("player-abilites.json")); }
    Json abilitiesFile() const { return Json::parse(abilitiesText()); }
    void setAbilitiesFile(const Json& tree) {
        profiletest::writeFile(dataFile("player-abilites.json"), tree.dump(4));
    }
};

} // namespace playertest
