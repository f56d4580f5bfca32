/*
 * Holds the player's stats in memory, levels them up from XP and spends points on upgrades.
 * Loading fills both `stats` and the tree that saves are written from, so it comes before any
 * save. XP gains stay in memory until something saves, while each upgrade ends in substractPoin,
 * which writes the file.
 */
#include "game/player/PlayerManager.h"

#include "game/player/PlayerAbilitiesManager.h"
#include "platform/core/Log.h"

namespace game {

namespace log = platform::log;
using platform::Json;

namespace {
constexpr const char* kFileName = "player-stats.json";
constexpr const char* kSeed = "Files/player-stats";
constexpr int kPointsPerLevel = 2;
} // namespace

PlayerManager::PlayerManager() : PlayerManager(storeSettings("PlayerManager")) {}

PlayerManager::PlayerManager(StoreSettings settings) : ProfileStore(kFileName, kSeed, settings) {}

void PlayerManager::readAtCreation() {
    checkAndCreate();
    getPlayerStats();
}

void PlayerManager::getPlayerStats() {
    static const FieldChecks checks = requiredFields<PlayerStats>(PlayerStats::kFields);
    const std::optional<Json> tree = readObject(checks);
    if (!tree) {
        // `stats` and the saved tree keep what they held before the failed read.
        log::error("player stats unavailable: {} cannot be used", persistentFilePath);
        return;
    }
    stats = *PlayerStats::fromJson(*tree);
    stats.writeInto(m_savedTree);
}

void PlayerManager::saveStats() {
    stats.writeInto(m_savedTree);
    writeJson(m_savedTree, true);
}

void PlayerManager::addXP(int XP) {
    if (stats.level >= stats.maxLevel)
        return;
    stats.XP = saturatingAdd(stats.XP, XP);

    // One level per call at most: a kill worth two levels gives the second at the next kill.
    const int threshold = nextLevelXP(stats);
    // With baseXP 100, level 1 and prevXP 0 the threshold is 121. At 130 XP the level becomes 2
    // and prevXP 121, not 130, so the surplus 9 counts toward the next threshold, 121 + 133 = 254.
    // The threshold must be computed before level and prevXP change, since it depends on both.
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

// The point is taken last because that step also saves; a change made after it would miss the
// file.
void PlayerManager::upgrade(const StatUpgrade& u) {
    stats.*u.stat = saturatingAdd(stats.*u.stat, stats.*u.step);
    stats.*u.level += 1;
    substractPoin();
}

void PlayerManager::upgradeHealth() {
    upgrade({&PlayerStats::health, &PlayerStats::healthLevel, &PlayerStats::healthUpgrade});
}

void PlayerManager::upgradeSpeed() {
    upgrade({&PlayerStats::speed, &PlayerStats::speedLevel, &PlayerStats::speedUpgrade});
}

void PlayerManager::upgradeAttack() {
    upgrade({&PlayerStats::attack, &PlayerStats::attackLevel, &PlayerStats::attackUpgrade});
}

void PlayerManager::upgradeDefense() {
    upgrade({&PlayerStats::defense, &PlayerStats::defenseLevel, &PlayerStats::defenseUpgrade});
}

void PlayerManager::upgradeHeadshot() {
    upgrade({&PlayerStats::headshot, &PlayerStats::headshotLevel, &PlayerStats::headshotUpgrade});
}

// The one float stat: its level is a whole number held as a float.
void PlayerManager::upgradeReload() {
    // Done by hand because StatUpgrade points only at int members.
    stats.reloadSpeed += stats.reloadUpgrade;
    stats.reloadLevel += 1.0f;
    substractPoin();
}

void PlayerManager::substractPoin() {
    stats.points -= 1;
    saveStats();
}

} // namespace game
