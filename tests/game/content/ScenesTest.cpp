#include "game/content/Content.h"
#include "game/content/MenuScenes.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/flow/GameController.h"
#include "game/flow/SceneController.h"
#include "game/profile/LevelManager.h"
#include "game/profile/ProfileFile.h"
#include "game/weapons/WeaponManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(Scenes, EverySceneTheGameNamesLoadsThroughTheLoaderWithoutAnError) {
    platform::Audio audio({.silent = true});
    if (!platform::AudioClips::has(game::sound::kMenuMusic))
        game::sound::registerAll();
    game::loadDefaultConfigIfNeeded();
    platform::TestRuntime rt;
    game::registerContent();
    ASSERT_TRUE(rt.loadScene(game::kStartupScene));
    ASSERT_TRUE(rt.stepUntil([] { return platform::SceneManager::activeSceneName() == "Menu"; }, 120));

    std::vector<std::string> names{"Menu", "Weapon Menu", "Level-Menu", "1"};
    for (int level = 1; level <= game::kLevelCount; ++level)
        names.push_back(game::levelSceneName(level));
    for (const auto& name : names) {
        platform::Log::clearCapture();
        game::SceneController::s->loadLevelName(name);
        ASSERT_TRUE(rt.stepUntil([&] { return !game::SceneController::s->operation; }, 120)) << name;
        rt.stepFrames(3);
        EXPECT_EQ(platform::SceneManager::activeSceneName(), name);
        for (const auto& line : rt.logLines())
            EXPECT_EQ(line.find("error"), std::string::npos) << name << ": " << line;
        const bool isLevel = name == "1" || (name.starts_with("Level-") && name != "Level-Menu");
        EXPECT_EQ(static_cast<bool>(game::GameController::s), isLevel) << name;
    }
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
    void TearDown() override { game::SceneController::firstScene = game::kMenuScene; }
    bool startIn(const std::string& first) {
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
    EXPECT_FALSE(game::LevelManager::s->getLevel(4).locked);
}

TEST_F(FirstScene, TheArmouryChosenFirstListsTheGunsOfTheWeaponStore) {
    ASSERT_TRUE(startIn("Weapon Menu"));
    rt.stepFrames(2);
    ASSERT_TRUE(game::WeaponManager::s);
    ASSERT_FALSE(game::WeaponManager::s->weapons.empty());
    const platform::SceneObject* rows = platform::SceneObject::findByName("Weapon Rows");
    ASSERT_NE(rows, nullptr);
    for (const game::Weapon& w : game::WeaponManager::s->weapons)
        EXPECT_NE(rows->findChild(w.name), nullptr) << w.name;
}
