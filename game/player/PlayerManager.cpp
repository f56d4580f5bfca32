#include "game/player/PlayerManager.h"

#include "game/player/PlayerAbilitiesManager.h"
#include "platform/core/Log.h"
#include "platform/core/Storage.h"
#include "platform/engine/SceneObject.h"

#include <string>
#include <vector>

namespace game {

namespace log = platform::log;
using platform::Json;

namespace {
constexpr const char* kFileName = "player-stats.json";
constexpr const char* kSeed = "Files/player-stats";
constexpr int kPointsPerLevel = 2;
} // namespace

PlayerManager::PlayerManager() : PlayerManager(storeSettings("PlayerManager")) {}

PlayerManager::PlayerManager(StoreSettings settings) : ProfileFile(kFileName, kSeed, settings) {}

void PlayerManager::awake() {
    resolvePath();
    if (p && p.get() != this) {
        platform::SceneObject::destroy(&object());
        return;
    }
    object().dontDestroyOnLoad();
    p = this;
    checkAndCreate();
    getPlayerStats();
}

void PlayerManager::getPlayerStats() {
    std::optional<Json> tree = readJson([](const Json& t) { return t.is_object(); });
    if (!tree) {
        log::error("player stats unavailable: {} and its seed cannot be read", persistentFilePath);
        return;
    }
    if (auto read = PlayerStats::fromJson(*tree)) {
        stats = *read;
        return;
    }

    // A parsable file with a missing or unreadable key: keep the player's other values and take
    // only the broken keys from the seed.
    const std::optional<Json> seed = platform::parseJson(seedText().value_or(""));
    std::vector<std::string> replaced;
    if (!seed || !repairFields(*tree, *seed, PlayerStats::kFields, replaced)) {
        log::error("player stats unavailable: {} lacks keys that its seed cannot supply", persistentFilePath);
        return;
    }
    const auto kept = platform::Storage::keepAside(persistentFilePath);
    log::error("profile file {} had missing or unreadable keys ({}); took them from the seed{}",
               persistentFilePath, joinKeys(replaced),
               kept ? ", kept the original as " + kept->string() : "");
    stats = *PlayerStats::fromJson(*tree);
    saveStats();
}

void PlayerManager::saveStats() {
    writeJson(stats.toJson(), true);
}

void PlayerManager::addXP(int XP) {
    if (stats.level >= stats.maxLevel)
        return;
    stats.XP = saturatingAdd(stats.XP, XP);

    // One level per call at most: a kill worth two levels gives the second at the next kill.
    const int threshold = nextLevelXP(stats);
    if (stats.XP < threshold)
        return;
    stats.prevXP = threshold;
    stats.level += 1;
    stats.points = saturatingAdd(stats.points, kPointsPerLevel);
    if (PlayerAbilitiesManager::pa)
        PlayerAbilitiesManager::pa->unlock(stats.level);
    else
        log::warn("level {} reached with no abilities store; nothing unlocked", stats.level);
}

void PlayerManager::upgradeHealth() {
    stats.health = saturatingAdd(stats.health, stats.healthUpgrade);
    stats.healthLevel += 1;
    substractPoin();
}

void PlayerManager::upgradeSpeed() {
    stats.speed = saturatingAdd(stats.speed, stats.speedUpgrade);
    stats.speedLevel += 1;
    substractPoin();
}

void PlayerManager::upgradeAttack() {
    stats.attack = saturatingAdd(stats.attack, stats.attackUpgrade);
    stats.attackLevel += 1;
    substractPoin();
}

void PlayerManager::upgradeDefense() {
    stats.defense = saturatingAdd(stats.defense, stats.defenseUpgrade);
    stats.defenseLevel += 1;
    substractPoin();
}

void PlayerManager::upgradeReload() {
    stats.reloadSpeed += stats.reloadUpgrade;
    stats.reloadLevel += 1.0f;
    substractPoin();
}

void PlayerManager::upgradeHeadshot() {
    stats.headshot = saturatingAdd(stats.headshot, stats.headshotUpgrade);
    stats.headshotLevel += 1;
    substractPoin();
}

void PlayerManager::substractPoin() {
    stats.points -= 1;
    saveStats();
}

} // namespace game
