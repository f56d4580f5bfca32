/*
 * Handles clicks on two kinds of upgrade button, which follow the same order: find the store,
 * refuse without points, refuse at the cap, then call the store's upgrade. The player variant
 * takes its cap test, refusal text and upgrade method from kStatRows. The ability variant asks
 * PlayerAbilitiesManager by name and afterwards refreshes the page entry it sits in.
 */
#include "game/player/UpgradePlayerStatsOnClick.h"

#include "game/flow/Refusal.h"
#include "game/player/GetPlayerInfo.h"
#include "game/player/PlayerAbilitiesManager.h"
#include "game/player/PlayerManager.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"

#include <array>
#include <functional>

namespace game {

namespace {
// Holds what differs between the stats, so that one click method serves them all. That method
// picks a row by position and does not compare kind, so a row out of order would test and upgrade
// another stat.
struct StatRow {
    UpgradePlayerStatsOnClick::StatsUpgrade kind;
    std::string_view refusal;
    bool (*atCap)(const PlayerStats&);
    void (PlayerManager::*upgrade)();
};

// One row per stat, in the enumeration's order.
const std::array<StatRow, 6> kStatRows{{
    {UpgradePlayerStatsOnClick::StatsUpgrade::health, "Health max level reached!",
     [](const PlayerStats& s) { return s.healthLevel >= s.healthMaxLevel; }, &PlayerManager::upgradeHealth},
    {UpgradePlayerStatsOnClick::StatsUpgrade::speed, "Speed max level reached!",
     [](const PlayerStats& s) { return s.speedLevel >= s.speedMaxLevel; }, &PlayerManager::upgradeSpeed},
    {UpgradePlayerStatsOnClick::StatsUpgrade::attack, "Attack max level reached!",
     [](const PlayerStats& s) { return s.attackLevel >= s.attackMaxLevel; }, &PlayerManager::upgradeAttack},
    {UpgradePlayerStatsOnClick::StatsUpgrade::defense, "Defense max level reached!",
     [](const PlayerStats& s) { return s.defenseLevel >= s.defenseMaxLevel; },
     &PlayerManager::upgradeDefense},
    {UpgradePlayerStatsOnClick::StatsUpgrade::reload, "Reload max level reached!",
     [](const PlayerStats& s) { return s.reloadLevel >= s.reloadMaxLevel; }, &PlayerManager::upgradeReload},
    {UpgradePlayerStatsOnClick::StatsUpgrade::headshot, "Headshot max level reached!",
     [](const PlayerStats& s) { return s.headshotLevel >= s.headshotMaxLevel; },
     &PlayerManager::upgradeHeadshot},
}};

// Shared by both behaviours. Without a UiButton on the object the click is never registered, and
// the log entry is the only sign of it.
void listen(platform::Behaviour& b, std::function<void()> f) {
    if (auto* button = b.getBehaviour<platform::UiButton>()) {
        button->addListener(std::move(f));
        return;
    }
    platform::log::warn("\"{}\" has no button for its upgrade", b.object().name);
}
} // namespace

void UpgradePlayerStatsOnClick::start() {
    listen(*this, [this] { click(); });
}

void UpgradePlayerStatsOnClick::click() {
    PlayerManager* store = PlayerManager::p.get();
    if (!store)
        return;
    // Read from the live store at each click, so a point spent through another button already
    // counts here.
    if (store->stats.points <= 0) {
        showRefusal(kNoPoints);
        return;
    }
    // The enumerator's number is the index: reload is 4 and selects the fifth row. A new
    // enumerator needs its own row, as nothing checks the range.
    const StatRow& row = kStatRows[static_cast<std::size_t>(statsUpgrade)];
    if (row.atCap(store->stats)) {
        showRefusal(row.refusal);
        return;
    }
    (store->*row.upgrade)();
}

void UpgradeAbilityOnClick::start() {
    listen(*this, [this] { click(); });
}

void UpgradeAbilityOnClick::click() {
    PlayerManager* player = PlayerManager::p.get();
    PlayerAbilitiesManager* abilities = PlayerAbilitiesManager::pa.get();
    // Both stores are needed, since the points are held by the player's store and the ability
    // levels by the other.
    if (!player || !abilities)
        return;
    if (player->stats.points <= 0) {
        showRefusal(UpgradePlayerStatsOnClick::kNoPoints);
        return;
    }
    // Tested after the points, so a player with no points is told about those even when the
    // ability is also at its cap.
    if (abilities->isMaxLevelReached(abilityName)) {
        showRefusal(kMaxLevel);
        return;
    }
    abilities->upgrade(abilityName);
    // The entry is the button's parent, or further up when the button sits in a holder.
    if (platform::SceneObject* parent = object().parent())
        if (auto* info = parent->getBehaviourInParent<GetPlayerAbilities>())
            info->refresh();
}

} // namespace game
