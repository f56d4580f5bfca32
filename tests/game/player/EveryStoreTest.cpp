/*
 * Feeds five persistent stores a file nested far too deep and checks that each recovers. For every
 * store, first in clear and then enciphered, the test writes the damaged file, restarts the store
 * on it and looks at three results: the store holds seed values, one copy of the damaged file is
 * kept aside, and the live file has been rewritten from the seed.
 */
#include "game/player/PlayerAbilitiesManager.h"
#include "game/player/PlayerManager.h"
#include "game/profile/CoinManager.h"
#include "game/profile/EncryptHelper.h"
#include "game/profile/LevelManager.h"
#include "game/profile/ProfileStore.h"
#include "game/weapons/WeaponManager.h"
#include "platform/engine/Resources.h"
#include "tests/game/profile/ProfileTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

using game::StoreSettings;
using namespace profiletest;

namespace {

class EveryStore : public ProfileTest {};

// Nesting far past any real profile file: parsing or dumping it recursively would end the game.
std::string deeplyNested() {
    // The brackets balance, 200001 opening and 200001 closing, so depth is the only thing wrong
    // with the text.
    constexpr std::size_t kDepth = 200000;
    return "[" + std::string(kDepth, '[') + std::string(kDepth, ']') + "]";
}

TEST_F(EveryStore, AFileNestedTooDeepIsKeptAsideAndTheStoreStartsFromItsSeed) {
    struct Case {
        // The stored name and the seed name are separate fields because the abilities file is
        // spelled differently in the two places.
        const char* fileName;
        const char* seed; // in assets/Files, or nothing for the wallet
        // Restarts the store. The abilities entry also asks for its data, since that store does
        // not read its file on creation.
        std::function<void(StoreSettings)> start;
        std::function<bool()> fromSeed;
    };
    const Case cases[] = {
        {"coin.dat", nullptr, [this](StoreSettings s) { restartStore(game::CoinManager::c, s); },
         [] { return game::CoinManager::c->totalCoins == 0; }},
        {"level.json", "level.json", [this](StoreSettings s) { restartStore(game::LevelManager::s, s); },
         [] { return game::LevelManager::s->levelData.size() == 15; }},
        {"player-stats.json", "player-stats.json",
         [this](StoreSettings s) { restartStore(game::PlayerManager::p, s); },
         [] { return game::PlayerManager::p->stats.level == 1; }},
        {"player-abilites.json", "player-abilities.json",
         [this](StoreSettings s) { restartStore(game::PlayerAbilitiesManager::pa, s)->getAbilitiesData(); },
         [] { return game::PlayerAbilitiesManager::pa->getAbilities("grenade").has_value(); }},
        {"weapon.json", "weapon.json", [this](StoreSettings s) { restartStore(game::WeaponManager::s, s); },
         [] { return game::WeaponManager::s->getWeapon("Barreta").has_value(); }},
    };
    for (const bool encrypted : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.fileName) + (encrypted ? " enciphered" : ""));
            const auto file = dataFile(c.fileName);
            // Copies left by the clear round would otherwise be counted in the enciphered round,
            // where exactly one is expected.
            for (const auto& old : keptAside(file))
                std::filesystem::remove(old);
            const std::string text = deeplyNested();
            writeFile(file, encrypted ? *game::EncryptHelper::Encrypt(text) : text);
            c.start({false, encrypted});
            EXPECT_TRUE(c.fromSeed());
            ASSERT_EQ(keptAside(file).size(), 1u);
            const std::string now = readFile(file);
            const std::string clear = encrypted ? game::EncryptHelper::Decrypt(now).value_or("") : now;
            // The wallet has no seed file, so its fresh content is the plain text of a zero
            // balance.
            EXPECT_EQ(clear, c.seed ? readFile(platform::Resources::assetsDir() / "Files" / c.seed) : "0");
        }
    }
}

} // namespace
