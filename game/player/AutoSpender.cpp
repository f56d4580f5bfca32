#include "game/player/AutoSpender.h"

#include "game/player/PlayerManager.h"
#include "game/profile/CoinManager.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponShop.h"
#include "platform/core/Log.h"

#include <array>

namespace game {

namespace {

struct StatChoice {
    float (*level)(const PlayerStats&);
    float (*cap)(const PlayerStats&);
    void (PlayerManager::*upgrade)();
};

template <auto Field> float read(const PlayerStats& s) {
    return static_cast<float>(s.*Field);
}

// In the order a careful player values them: staying alive, then killing faster.
const std::array<StatChoice, 6> kStatChoices{{
    {read<&PlayerStats::healthLevel>, read<&PlayerStats::healthMaxLevel>, &PlayerManager::upgradeHealth},
    {read<&PlayerStats::attackLevel>, read<&PlayerStats::attackMaxLevel>, &PlayerManager::upgradeAttack},
    {read<&PlayerStats::defenseLevel>, read<&PlayerStats::defenseMaxLevel>, &PlayerManager::upgradeDefense},
    {read<&PlayerStats::reloadLevel>, read<&PlayerStats::reloadMaxLevel>, &PlayerManager::upgradeReload},
    {read<&PlayerStats::headshotLevel>, read<&PlayerStats::headshotMaxLevel>,
     &PlayerManager::upgradeHeadshot},
    {read<&PlayerStats::speedLevel>, read<&PlayerStats::speedMaxLevel>, &PlayerManager::upgradeSpeed},
}};

/// How hard a gun hits over time: one hit's damage over the seconds between shots. A slow shell's
/// splash and a shotgun's spread do not count, as a player judging by the shop's numbers sees it.
float damagePerSecond(const Weapon& w) {
    return w.fireRate > 0.0f ? static_cast<float>(w.damage) / w.fireRate : 0.0f;
}

void buyBestWeapon(AutoSpending& out) {
    WeaponManager* store = WeaponManager::s.get();
    CoinManager* wallet = CoinManager::c.get();
    if (!store || !wallet)
        return;
    const auto carried = store->getCurrentEquipedWeaponName();
    const auto primary = carried.empty() ? std::nullopt : store->getWeapon(carried.front());
    const float floor = primary ? damagePerSecond(*primary) : 0.0f;
    const Weapon* best = nullptr;
    for (const Weapon& w : store->weapons)
        if (w.locked && damagePerSecond(w) > floor && purchasePrice(w.price) <= wallet->totalCoins &&
            (!best || damagePerSecond(w) > damagePerSecond(*best)))
            best = &w;
    if (!best)
        return;
    const std::string name = best->name;
    const int price = purchasePrice(best->price);
    // buyWeapon rebuilds the records: `best` is not read after it.
    store->buyWeapon(name);
    wallet->totalCoins -= price;
    wallet->saveCoins();
    out.boughtWeapon = name;
    out.coinsSpent = price;
}

void spendPoints(AutoSpending& out) {
    PlayerManager* player = PlayerManager::p.get();
    if (!player)
        return;
    while (player->stats.points > 0) {
        const StatChoice* pick = nullptr;
        for (const StatChoice& c : kStatChoices)
            if (c.level(player->stats) < c.cap(player->stats) &&
                (!pick || c.level(player->stats) < pick->level(player->stats)))
                pick = &c;
        if (!pick)
            return; // every stat at its cap: the points wait
        (player->*pick->upgrade)();
        ++out.pointsSpent;
    }
}

} // namespace

AutoSpending spendLikeAPlayer() {
    AutoSpending spent;
    buyBestWeapon(spent);
    spendPoints(spent);
    if (!spent.boughtWeapon.empty() || spent.pointsSpent > 0)
        platform::log::info("autoplay spends: {} for {} coins, {} upgrade points",
                            spent.boughtWeapon.empty() ? "no gun" : spent.boughtWeapon, spent.coinsSpent,
                            spent.pointsSpent);
    return spent;
}

} // namespace game
