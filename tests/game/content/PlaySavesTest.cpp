// The saves a level makes while it is played (a level-up's stats and abilities, a win's wallet,
// levels, settings and weapons) must allocate nothing once the stores are built, the first win's
// included: they come in the middle of a play frame.
#include "game/content/Content.h"
#include "game/player/PlayerAbilitiesManager.h"
#include "game/player/PlayerManager.h"
#include "game/profile/CoinManager.h"
#include "game/profile/LevelManager.h"
#include "game/weapons/WeaponManager.h"
#include "platform/core/Json.h"
#include "platform/core/Settings.h"
#include "platform/core/Storage.h"
#include "platform/engine/SceneManager.h"
#include "tests/game/content/AllocationCount.h"
#include "tests/game/content/GameRuntime.h"

#include <gtest/gtest.h>
#include <string>

namespace {

platform::Json fileTree(const char* name) {
    const auto text = platform::Storage::readText(platform::Storage::dataPath(name));
    return text ? platform::parseJson(*text).value_or(platform::Json()) : platform::Json();
}

} // namespace

TEST(PlaySaves, ALevelUpAndAFirstWinSaveWithoutAllocating) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocations are counted through operator new, which the sanitizer owns";
#endif
    GameRuntime content;
    platform::TestRuntime& rt = content.rt;
    ASSERT_TRUE(rt.loadScene(game::kStartupScene));
    ASSERT_TRUE(rt.stepUntil([] { return platform::SceneManager::activeSceneName() == "Menu"; }, 120));
    rt.stepFrames(240); // the menu's tweens done, its buffers warm
    game::PlayerManager* player = game::PlayerManager::p.get();
    game::PlayerAbilitiesManager* abilities = game::PlayerAbilitiesManager::pa.get();
    game::CoinManager* wallet = game::CoinManager::c.get();
    game::LevelManager* levels = game::LevelManager::s.get();
    game::WeaponManager* weapons = game::WeaponManager::s.get();
    ASSERT_TRUE(player && abilities && wallet && levels && weapons);
    ASSERT_FALSE(platform::Settings::hasKey("unlockUzi")) << "a fresh profile";
    abilities->getAbilitiesData(); // what a level's ability buttons read while it loads

    testsupport::AllocationScope scope;
    player->stats.XP = 130;
    player->stats.level = 2;
    player->saveStats();
    abilities->unlock(2);
    wallet->totalCoins += 920;
    wallet->saveCoins();
    levels->updateLevel(1, 92);
    levels->unlockLevel(2);
    weapons->buyWeapon("Uzi");
    platform::Settings::setInt("unlockUzi", 1);
    rt.stepFrames(12); // the weapons store saves a moment later
    const std::uint64_t allocations = scope.count();

    EXPECT_EQ(allocations, 0u) << "allocations in the saves of a level-up and a first win";
    // Each save reached its file.
    EXPECT_EQ(fileTree("player-stats.json")["XP"], 130);
    EXPECT_EQ(fileTree("player-abilites.json")[0]["locked"], false);
    EXPECT_EQ(platform::Storage::readText(platform::Storage::dataPath("coin.dat")).value_or(""),
              std::to_string(static_cast<long long>(wallet->totalCoins)));
    EXPECT_EQ(fileTree("level.json")[0]["score"], 92);
    EXPECT_EQ(fileTree("level.json")[1]["locked"], false);
    EXPECT_EQ(fileTree("settings.json")["unlockUzi"], 1);
    bool uziUnlocked = false;
    for (const platform::Json& e : fileTree("weapon.json"))
        uziUnlocked = uziUnlocked || (e.value("name", "") == "Uzi" && e.value("locked", true) == false);
    EXPECT_TRUE(uziUnlocked);
}
