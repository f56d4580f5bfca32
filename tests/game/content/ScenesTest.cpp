/*
 * Runs the game's scenes through its own start-up and loader and checks what each one leaves in
 * place. The first two tests wait for the menu, then have the scene controller load scene after
 * scene, waiting for its operation to clear before looking at anything. They check the log, the
 * active scene's name, the wave set-up and the backdrop. The fixture tests instead set the static
 * first scene before start-up, so that the run goes straight to a level or the armoury, and check
 * that the stores those scenes depend on are there.
 */
#include "game/content/Content.h"
#include "game/content/LevelRegistry.h"
#include "game/content/MenuScenes.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/flow/GameController.h"
#include "game/flow/SceneController.h"
#include "game/flow/WavesController.h"
#include "game/pools/PoolTemplates.h"
#include "game/profile/LevelManager.h"
#include "game/profile/ProfileFile.h"
#include "game/weapons/WeaponManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/content/GameRuntime.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(Scenes, EverySceneTheGameNamesLoadsThroughTheLoaderWithoutAnError) {
    GameRuntime content;
    platform::TestRuntime& rt = content.rt;
    ASSERT_TRUE(rt.loadScene(game::kStartupScene));
    ASSERT_TRUE(rt.stepUntil([] { return platform::SceneManager::activeSceneName() == "Menu"; }, 120));

    // The scene named "1" is listed by hand because the loop below adds only the names that
    // levelSceneName gives for 1 up to kLevelCount.
    std::vector<std::string> names{"Menu", "Weapon Menu", "Level-Menu", "1"};
    for (int level = 1; level <= game::kLevelCount; ++level)
        names.push_back(game::levelSceneName(level));
    for (const auto& name : names) {
        // Emptied before each load, so an error line found below belongs to this scene and not to
        // one loaded earlier.
        platform::Log::clearCapture();
        game::SceneController::s->loadLevelName(name);
        ASSERT_TRUE(rt.stepUntil([&] { return !game::SceneController::s->operation; }, 120)) << name;
        rt.stepFrames(3);
        EXPECT_EQ(platform::SceneManager::activeSceneName(), name);
        for (const auto& line : rt.logLines())
            EXPECT_EQ(line.find("error"), std::string::npos) << name << ": " << line;
        // The prefix alone is not enough: "Level-Menu" starts with "Level-" but is a menu, while
        // "1" is a level without the prefix.
        const bool isLevel = name == "1" || (name.starts_with("Level-") && name != "Level-Menu");
        // The game controller must exist in a level and be absent in a menu, so both directions
        // are checked by one comparison.
        EXPECT_EQ(static_cast<bool>(game::GameController::s), isLevel) << name;
    }
}

TEST(Scenes, EachLevelSceneSpawnsOnlyKindsThatExistEndsInItsBossAndHasTwoSpawnPoints) {
    GameRuntime content;
    platform::TestRuntime& rt = content.rt;
    ASSERT_TRUE(rt.loadScene(game::kStartupScene));
    ASSERT_TRUE(rt.stepUntil([] { return platform::SceneManager::activeSceneName() == "Menu"; }, 120));
    // The menu can be the active scene while the operation that loaded it is still set, so this
    // second wait keeps the first level load from starting on top of it.
    ASSERT_TRUE(rt.stepUntil([] { return !game::SceneController::s->operation; }, 120));
    using platform::SceneObject;
    for (int level = 1; level <= game::kLevelCount; ++level) {
        const std::string name = game::levelSceneName(level);
        game::SceneController::s->loadLevelName(name);
        ASSERT_TRUE(rt.stepUntil([&] { return !game::SceneController::s->operation; }, 120)) << name;
        rt.stepFrames(1);
        const game::WavesController* spawner = game::WavesController::s.get();
        ASSERT_NE(spawner, nullptr) << name;
        EXPECT_FALSE(spawner->waves.empty()) << name;
        for (const game::Waves& wave : spawner->waves) {
            EXPECT_GT(wave.totalMonsterSpawned, 0) << name;
            EXPECT_FALSE(wave.monsters.empty()) << name;
            // Wave kinds are enum values, so each is turned into its template name first; a kind
            // without a registered template fails here with its level and name.
            for (game::MonstersName kind : wave.monsters)
                EXPECT_TRUE(platform::Resources::hasTemplate(game::pool_templates::monster(kind)))
                    << name << ": " << game::monsterName(kind);
        }
        // The boss is held as a template name rather than a kind, so it is looked up directly.
        EXPECT_TRUE(platform::Resources::hasTemplate(spawner->bos)) << name << ": " << spawner->bos;
        EXPECT_GE(spawner->totalBos, 1) << name;
        EXPECT_TRUE(spawner->bosAtFinal) << name;
        // One spawn point beyond each edge of the view.
        ASSERT_TRUE(spawner->spawnPoints[0] && spawner->spawnPoints[1]) << name;
        const float left = spawner->spawnPoints[0]->transform().position().x;
        const float right = spawner->spawnPoints[1]->transform().position().x;
        // The product is negative only when the two points lie on opposite sides of x = 0: -12 and
        // 12 give -144, while 8 and 12 give 96 and fail. A point at exactly 0 fails too.
        EXPECT_LT(left * right, 0.0f) << name;
        // The level is drawn in its own place: its backdrop layers exist.
        const game::LevelInfo* info = game::LevelRegistry::get().find(level);
        ASSERT_NE(info, nullptr) << name;
        const SceneObject* far = SceneObject::findByName("Far");
        ASSERT_NE(far, nullptr) << name;
        const auto* farArt = far->getBehaviour<platform::SpriteRenderer>();
        ASSERT_TRUE(farArt && farArt->sprite) << name;
        // The expected sprite is built from the registry's place for this level, so a scene drawn
        // with another place's backdrop fails even though its "Far" object exists.
        EXPECT_EQ(farArt->sprite->name, "bg/" + info->place + "/far") << name;
    }
    // The last night has the boss's own music.
    EXPECT_EQ(game::LevelRegistry::get().find(game::kLevelCount)->music, "boss");
}

namespace {

/// The real start-up scene handing over to `first`, as `--scene` asks for it.
class FirstScene : public testing::Test {
  protected:
    void SetUp() override {
        if (!platform::AudioClips::has(game::sound::kMenuMusic))
            game::sound::registerAll();
        game::loadDefaultConfigIfNeeded();
        game::registerContent();
    }
    // firstScene is static and would carry over into later tests, so it is reset even when an
    // assertion ended the test early.
    void TearDown() override { game::SceneController::firstScene = game::kMenuScene; }
    bool startIn(const std::string& first) {
        // Set before the start-up scene loads, since that scene is what hands over to it.
        game::SceneController::firstScene = first;
        return rt.loadScene(game::kStartupScene) &&
               rt.stepUntil([&] { return platform::SceneManager::activeSceneName() == first; }, 120);
    }
    platform::Audio audio{{.silent = true}};
    platform::TestRuntime rt;
};

} // namespace

TEST_F(FirstScene, AChosenLevelBecomesTheSelectedLevelAndCanBeWonWithTheStoresInPlace) {
    ASSERT_TRUE(startIn("Level-3"));
    ASSERT_TRUE(game::LevelManager::s);
    EXPECT_EQ(game::LevelManager::s->selectedLevel, 3);
    ASSERT_TRUE(game::GameController::s);
    game::GameController::s->win(); // reaches every store: none may be missing
    EXPECT_EQ(game::GameController::s->state, game::GameController::State::win);
    // Winning level 3 must unlock the one after it, so level 4 is the one to look at.
    EXPECT_FALSE(game::LevelManager::s->getLevel(4).locked);
}

TEST_F(FirstScene, TheArmouryChosenFirstListsTheGunsOfTheWeaponStore) {
    ASSERT_TRUE(startIn("Weapon Menu"));
    rt.stepFrames(2);
    ASSERT_TRUE(game::WeaponManager::s);
    ASSERT_FALSE(game::WeaponManager::s->weapons.empty());
    const platform::SceneObject* rows = platform::SceneObject::findByName("Weapon Rows");
    ASSERT_NE(rows, nullptr);
    // Each gun's row is expected as a child named after the weapon, so a gun in the store without
    // a row is reported by name.
    for (const game::Weapon& w : game::WeaponManager::s->weapons)
        EXPECT_NE(rows->findChild(w.name), nullptr) << w.name;
}
