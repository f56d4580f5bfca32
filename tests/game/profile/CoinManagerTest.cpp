/*
 * Runs the coin wallet against a real coin.dat and checks the total held in memory together with
 * the text on disk. Tests that need a saved wallet write the file before calling start(), because
 * the wallet reads it as it starts; addCoins and saveCoins then write it again. Other tests call
 * the text conversions directly, without a wallet, or bring in a second wallet to show that the
 * first one wins. The settings are a pair of flags, clearFile and encrypted, in that order.
 */
#include "game/profile/CoinManager.h"

#include "ProfileTestSupport.h"
#include "game/profile/EncryptHelper.h"
#include "platform/core/Log.h"
#include "platform/core/Storage.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "tests/support/TestAccess.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using game::CoinManager;
using game::EncryptHelper;
using game::StoreSettings;
using platform::Config;
using platform::Json;
using namespace profiletest;

namespace {

class Wallet : public ProfileTest {
  protected:
    /// Loads a scene holding one wallet with these editor-set flags.
    CoinManager* start(StoreSettings settings = {}) { return restartStore(CoinManager::c, settings); }
    std::string walletText() const { return readFile(dataFile("coin.dat")); }
    void setWalletText(const std::string& text) { writeFile(dataFile("coin.dat"), text); }
};

TEST_F(Wallet, FirstStartWritesTheDigitZero) {
    CoinManager* plain = start({false, false});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->totalCoins, 0);
    EXPECT_EQ(walletText(), "0");
}

TEST_F(Wallet, ANewWalletIsNotSyncedButEveryChangeToItIs) {
    // The counter belongs to no single wallet, so the test compares with a value taken before the
    // start rather than with zero.
    const int before = platform::Storage::syncCount();
    CoinManager* wallet = start();
    ASSERT_TRUE(wallet);
    EXPECT_EQ(walletText(), "0");
    EXPECT_EQ(platform::Storage::syncCount(), before) << "a first start waits for no disk";
    wallet->addCoins(5);
    EXPECT_EQ(walletText(), "5");
    EXPECT_GT(platform::Storage::syncCount(), before);
}

TEST_F(Wallet, FirstStartEnciphersTheZero) {
    start({false, true});
    EXPECT_EQ(walletText(), EncryptHelper::Encrypt("0"));
}

TEST_F(Wallet, LoadsTheSavedTotal) {
    for (bool encrypted : {false, true}) {
        setWalletText(encrypted ? *EncryptHelper::Encrypt("1000") : "1000");
        CoinManager* wallet = start({false, encrypted});
        ASSERT_TRUE(wallet);
        EXPECT_EQ(wallet->totalCoins, 1000) << "encrypted " << encrypted;
    }
}

TEST_F(Wallet, AddCoinsSavesTheNewTotal) {
    setWalletText("1000");
    CoinManager* wallet = start();
    wallet->addCoins(250);
    EXPECT_EQ(wallet->totalCoins, 1250);
    EXPECT_EQ(walletText(), "1250");
}

TEST_F(Wallet, ClearFileEmptiesTheWalletAtStartAndOnEverySave) {
    setWalletText("1000");
    CoinManager* wallet = start({true, false});
    EXPECT_EQ(wallet->totalCoins, 0);
    EXPECT_EQ(walletText(), "0");
    // Sets the total directly, so only the save can bring it back to 0: saving with clearFile
    // empties both the file and the total in memory.
    wallet->totalCoins = 40;
    wallet->saveCoins();
    EXPECT_EQ(wallet->totalCoins, 0);
    EXPECT_EQ(walletText(), "0");
    wallet->addCoins(250);
    EXPECT_EQ(wallet->totalCoins, 0);
}

// A wallet file removed while the game runs must not take the player's coins with it.
TEST_F(Wallet, FileRemovedWhileRunningIsWrittenWithTheCoinsHeld) {
    setWalletText("1000");
    CoinManager* wallet = start();
    // Removed after the load, so the 1000 coins now exist only in memory; the save has to create
    // the file from them instead of treating its absence as a new wallet.
    std::filesystem::remove(dataFile("coin.dat"));
    wallet->totalCoins += 30; // a pick-up, not saved yet
    wallet->saveCoins();
    EXPECT_EQ(wallet->totalCoins, 1030);
    EXPECT_EQ(walletText(), "1030");
    EXPECT_TRUE(rt.logged("1030 coins"));
}

TEST_F(Wallet, DamagedWalletIsKeptAsideAndStartsAtZero) {
    const std::string cipher = *EncryptHelper::Encrypt("123456789");
    // Encrypt uses whichever configuration is current, so one text is enciphered under another
    // passphrase and the test configuration is put back before any case runs. Without that the
    // wallets would start with the wrong key.
    Json other = testConfig();
    other["cipher"]["passphrase"] = "other999";
    platform::TestAccess::setConfig(other);
    const std::string otherCipher = *EncryptHelper::Encrypt("5000");
    platform::TestAccess::setConfig(testConfig());

    struct Case {
        const char* name;
        bool encrypted;
        std::string content;
    };
    // The last case holds digits that would be fine in a plain wallet: with encrypted set there is
    // no fallback to reading them as clear text.
    const Case cases[] = {
        {"letters", false, "abc"},
        {"empty", false, ""},
        {"trailing garbage", false, "12abc"},
        {"not finite", false, "inf"},
        {"truncated cipher text", true, cipher.substr(0, 10)},
        {"other passphrase", true, otherCipher},
        {"plain digits read as enciphered", true, "1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies kept from the previous case must go first, or the count of exactly one below
        // would not hold.
        for (const auto& old : keptAside(dataFile("coin.dat")))
            std::filesystem::remove(old);
        setWalletText(c.content);
        platform::Log::clearCapture();
        CoinManager* wallet = start({false, c.encrypted});
        ASSERT_TRUE(wallet);
        EXPECT_EQ(wallet->totalCoins, 0);
        const auto kept = keptAside(dataFile("coin.dat"));
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(readFile(kept[0]), c.content);
        EXPECT_EQ(walletText(), c.encrypted ? *EncryptHelper::Encrypt("0") : "0");
        EXPECT_TRUE(rt.logged(kept[0].string()));
    }
}

TEST_F(Wallet, TotalIsWrittenAsPlainDigits) {
    struct Case {
        double coins;
        const char* text;
    };
    // 12.9 is cut to 12, minus zero loses its sign, and 1e20 is spelled out without an exponent
    // although it exceeds a 64-bit integer. The last literal is already rounded to the even
    // neighbour before the call, as a double has 53 bits of precision.
    const Case cases[] = {{0, "0"},
                          {1250, "1250"},
                          {-0.0, "0"},
                          {-5, "-5"},
                          {12.9, "12"},
                          {1e20, "100000000000000000000"},
                          {9007199254740993.0, "9007199254740992"}};
    for (const auto& c : cases)
        EXPECT_EQ(CoinManager::coinText(c.coins), c.text) << c.coins;
    EXPECT_FALSE(CoinManager::coinText(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(CoinManager::coinText(std::nan("")));
}

TEST_F(Wallet, WalletTextIsReadBack) {
    struct Case {
        const char* text;
        std::optional<double> coins;
    };
    // Blanks around the number are accepted and a fraction is dropped, but the whole text must be
    // one decimal number: a second number, hexadecimal and nan are refused, though strtod would
    // take the last two.
    const Case cases[] = {{"0", 0},
                          {"1250", 1250},
                          {" 42\n", 42},
                          {"12.7", 12},
                          {"1e3", 1000},
                          {"", std::nullopt},
                          {"12 13", std::nullopt},
                          {"0x10", std::nullopt},
                          {"nan", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(CoinManager::parseCoins(c.text), c.coins) << '"' << c.text << '"';
}

TEST_F(Wallet, LaterWalletDestroysItselfAndLeavesTheFirstAlone) {
    CoinManager* first = start();
    first->addCoins(70);
    platform::SceneManager::registerScene("Second", [](platform::Scene& scene) {
        // clearFile makes any activity of the duplicate visible: had it started as a wallet, the
        // file would read 0 instead of 70.
        scene.createRoot("Coins Again").addBehaviour<CoinManager>(StoreSettings{true, false});
    });
    ASSERT_TRUE(rt.loadScene("Second"));
    rt.stepFrame();
    EXPECT_EQ(CoinManager::c.get(), first) << "the first wallet survives the scene change";
    EXPECT_EQ(first->totalCoins, 70);
    EXPECT_EQ(walletText(), "70") << "the duplicate (with clearFile) read and wrote nothing";
    EXPECT_FALSE(platform::SceneObject::findByName("Coins Again"));
}

TEST_F(Wallet, ATotalOutsideTheWalletRangeIsHeldAtItsEdge) {
    struct Case {
        const char* text;
        double total;
    };
    const Case cases[] = {
        {"-1e300", 0}, {"-2147483649", 0}, {"-5", 0}, {"1e300", 2147483647.0}, {"2147483647", 2147483647.0}};
    for (const auto& c : cases) {
        setWalletText(c.text);
        platform::Log::clearCapture();
        CoinManager* wallet = start();
        EXPECT_EQ(wallet->totalCoins, c.total) << c.text;
        // The message is expected exactly when the value had to change: -5 becomes 0 and is
        // logged, while 2147483647 is already at the edge and stays silent.
        EXPECT_EQ(rt.logged("is held at"), c.total != std::stod(c.text)) << c.text;
    }
}

} // namespace
