// Shared set-up for the profile storage tests: a headless runtime with its own data directory, a
// known configuration, and small file helpers.
#pragma once

#include "game/profile/ProfileFile.h"
#include "platform/core/Config.h"
#include "platform/core/Json.h"
#include "platform/core/Storage.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestRuntime.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace profiletest {

// The cipher settings the known-answer vectors were computed with (openssl kdf / python3
// hashlib.pbkdf2_hmac, then openssl enc -aes-256-cbc).
inline constexpr const char* kTestPassphrase = "abcde123";
inline constexpr const char* kTestSalt = "00112233445566778899aabbcc";

inline platform::Json testConfig(bool clearFile = false, bool encrypted = false) {
    platform::Json stores = platform::Json::object();
    for (const char* name :
         {"CoinManager", "LevelManager", "PlayerManager", "PlayerAbilitiesManager", "WeaponManager"})
        stores[name] = {{"clearFile", clearFile}, {"encrypted", encrypted}};
    return {{"cipher", {{"passphrase", kTestPassphrase}, {"salt", kTestSalt}}}, {"stores", stores}};
}

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

/// Files beside `file` named "<name>.corrupt-...".
inline std::vector<std::filesystem::path> keptAside(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> out;
    const std::string prefix = file.filename().string() + ".corrupt-";
    for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
        if (e.path().filename().string().starts_with(prefix))
            out.push_back(e.path());
    return out;
}

/// A runtime with a fresh data directory and the test configuration.
class ProfileTest : public testing::Test {
  protected:
    void SetUp() override { platform::TestAccess::setConfig(testConfig()); }
    void TearDown() override { platform::TestAccess::resetConfig(); }
    std::filesystem::path dataFile(const std::string& name) const { return rt.dataDir() / name; }

    /// Ends a running store, as quitting the game would (it writes what it still holds).
    template <class Store> void endStore(platform::Ref<Store>& instance) {
        if (!instance)
            return;
        platform::SceneObject::destroy(&instance->object());
        rt.stepFrame();
    }

    /// Starts a fresh `Store` with these editor-set flags, as a new run of the game would. A store
    /// kept from an earlier start would win the duplicate rule, so it is ended first.
    template <class Store> Store* restartStore(platform::Ref<Store>& instance, game::StoreSettings settings) {
        endStore(instance);
        platform::SceneManager::registerScene("Store Test", [settings](platform::Scene& scene) {
            scene.createRoot("Store").addBehaviour<Store>(settings);
        });
        EXPECT_TRUE(rt.loadScene("Store Test"));
        return instance.get();
    }

    platform::TestRuntime rt;
};

} // namespace profiletest
