// player-stats.json through PlayerManager::getPlayerStats and saveStats.
#include "fuzz/FuzzSupport.h"
#include "game/player/PlayerManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using game::PlayerManager;
    using game::PlayerStats;
    fuzz::setUp(fuzz::kEnciphered);
    if (!PlayerManager::p)
        fuzz::startStore<PlayerManager>();
    // Stats are compared as the JSON that writeRecord makes from kFields, so a member not listed
    // there takes no part in the check.
    fuzz::roundTrip(
        "player-stats.json", data, size, [] { PlayerManager::p->getPlayerStats(); },
        [] { PlayerManager::p->saveStats(); },
        [] { return game::writeRecord<PlayerStats>(PlayerManager::p->stats, PlayerStats::kFields); });
    return 0;
}
