/*
 * Checks the configuration reader: typed lookup by slash-separated path, loading from a file, and
 * the store flags derived from it. Some tests put a JSON tree in place directly through
 * TestAccess, others load a file from disk. The typed getters return the caller's default for a
 * missing or ill-typed value and log the path, so the tests read the result and the captured log
 * together.
 */
#include "platform/core/Config.h"

#include "ProfileTestSupport.h"
#include "game/profile/ProfileFile.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "tests/support/TestAccess.h"

#include <gtest/gtest.h>

using platform::Config;
using profiletest::ProfileTest;

namespace {

class Configuration : public ProfileTest {};

TEST_F(Configuration, TypedGettersReadNestedValues) {
    platform::TestAccess::setConfig(
        {{"ads", {{"appId", "app-1"}, {"retries", 3}, {"delay", 1.5}, {"on", true}}}});
    EXPECT_EQ(Config::getString("ads/appId", "x"), "app-1");
    EXPECT_EQ(Config::getInt("ads/retries", 0), 3);
    EXPECT_DOUBLE_EQ(Config::getNumber("ads/delay", 0), 1.5);
    EXPECT_TRUE(Config::getBool("ads/on", false));
    EXPECT_FALSE(rt.logged("configuration"));
}

TEST_F(Configuration, MissingOrBadValuesAreLoggedAndTakeTheDefault) {
    platform::TestAccess::setConfig(
        {{"ads", {{"appId", 7}, {"retries", "three"}, {"big", 1e12}, {"on", 1}}}, {"leaf", 1}});
    struct Case {
        const char* path;
        // Gives true when the getter fell back to its default, so one loop can cover getters of
        // different types.
        std::function<bool()> tookDefault;
    };
    // No value is converted to fit: the number 7 is not a string, 1 is not a boolean, and 1e12
    // exceeds an int. The path leaf/below tries to descend into a plain number and finds nothing.
    // requireString takes no default and returns an empty result.
    const Case cases[] = {
        {"ads/appId", [] { return Config::getString("ads/appId", "dflt") == "dflt"; }},
        {"ads/retries", [] { return Config::getInt("ads/retries", 9) == 9; }},
        {"ads/big", [] { return Config::getInt("ads/big", 9) == 9; }},
        {"ads/on", [] { return !Config::getBool("ads/on", false); }},
        {"ads/none", [] { return Config::getNumber("ads/none", 2.5) == 2.5; }},
        {"leaf/below", [] { return Config::getBool("leaf/below", true); }},
        {"nothing/here", [] { return !Config::requireString("nothing/here"); }},
    };
    for (const auto& c : cases) {
        platform::Log::clearCapture();
        EXPECT_TRUE(c.tookDefault()) << c.path;
        EXPECT_TRUE(rt.logged(c.path)) << c.path;
    }
}

TEST_F(Configuration, AnUnusableFileIsAFailureWithItsReason) {
    struct Case {
        const char* name;
        std::optional<std::string> text; // nothing: no file at all
        const char* reason;
    };
    // The nesting case opens 40 arrays against a limit of 32.
    const Case cases[] = {
        {"missing", std::nullopt, "does not exist"},
        {"empty", "", "is empty"},
        {"blank", " \n", "is empty"},
        {"not JSON", "{\"stores\": ", "not valid JSON"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"nested too deep", std::string(40, '[') + std::string(40, ']'), "deeper than 32"},
    };
    for (const auto& c : cases) {
        const auto file = rt.dataDir() / "config.json";
        // Clears the file of the previous case; for the case without text this is what makes it
        // missing.
        std::filesystem::remove(file);
        if (c.text)
            profiletest::writeFile(file, *c.text);
        std::string error;
        // This overload hands the reason to the caller, while the one without the string logs it;
        // both must name the file.
        EXPECT_FALSE(Config::load(file, error)) << c.name;
        EXPECT_NE(error.find(file.string()), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        platform::Log::clearCapture();
        EXPECT_FALSE(Config::load(file)) << c.name;
        EXPECT_TRUE(rt.logged(file.string())) << c.name;
        // A failed load leaves an empty object, so later lookups still work and fall back to
        // defaults instead of seeing older settings.
        EXPECT_TRUE(Config::tree().is_object() && Config::tree().empty()) << c.name;
        EXPECT_FALSE(game::storeSettings("CoinManager").encrypted) << c.name;
    }
}

TEST_F(Configuration, LoadReplacesWhatWasLoadedBefore) {
    const auto file = rt.dataDir() / "other.json";
    profiletest::writeFile(file, R"({"stores": {"WeaponManager": {"clearFile": true, "encrypted": true}}})");
    ASSERT_TRUE(Config::load(file));
    EXPECT_EQ(Config::file(), file);
    const auto settings = game::storeSettings("WeaponManager");
    EXPECT_TRUE(settings.clearFile);
    EXPECT_TRUE(settings.encrypted);
    EXPECT_FALSE(Config::find("cipher")) << "a --config file replaces the shipped one; it is not merged";
}

TEST_F(Configuration, StoreSettingsLogBadFlagsAndUseFalse) {
    auto config = profiletest::testConfig();
    // Only one of the two flags is bad, which shows that each is judged on its own: encrypted
    // keeps its true.
    config["stores"]["LevelManager"] = {{"clearFile", "yes"}, {"encrypted", true}};
    config["stores"].erase("CoinManager");
    platform::TestAccess::setConfig(config);

    const auto level = game::storeSettings("LevelManager");
    EXPECT_FALSE(level.clearFile);
    EXPECT_TRUE(level.encrypted);
    EXPECT_TRUE(rt.logged("stores/LevelManager/clearFile"));

    const auto coin = game::storeSettings("CoinManager");
    EXPECT_FALSE(coin.clearFile);
    EXPECT_FALSE(coin.encrypted);
    EXPECT_TRUE(rt.logged("stores/CoinManager/encrypted"));
}

TEST_F(Configuration, ShippedFileNamesEveryStore) {
    ASSERT_TRUE(Config::load(platform::Resources::assetsDir() / "config.json"));
    // Drops messages from the load, so that a hit below can only come from looking up a store's
    // flags.
    platform::Log::clearCapture();
    for (const char* store :
         {"CoinManager", "LevelManager", "PlayerManager", "PlayerAbilitiesManager", "WeaponManager"})
        game::storeSettings(store);
    EXPECT_FALSE(rt.logged("configuration")) << "every store's flags are in assets/config.json";
}

} // namespace
