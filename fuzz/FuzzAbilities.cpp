// player-abilites.json through PlayerAbilitiesManager::getAbilitiesData; unlock below every level
// is its save that changes nothing.
#include "fuzz/FuzzSupport.h"
#include "game/player/PlayerAbilitiesManager.h"

#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using game::PlayerAbilitiesManager;
    fuzz::setUp(fuzz::kEnciphered);
    // Made on the first input and kept, so later inputs load over the state that the one before
    // left.
    if (!PlayerAbilitiesManager::pa)
        fuzz::startStore<PlayerAbilitiesManager>();
    // The lowest int serves as a level that unlocks nothing, which turns unlock into a plain save
    // between the two loads.
    fuzz::roundTrip(
        "player-abilites.json", data, size, [] { PlayerAbilitiesManager::pa->getAbilitiesData(); },
        [] { PlayerAbilitiesManager::pa->unlock(std::numeric_limits<int>::min()); },
        [] { return PlayerAbilitiesManager::pa->abilitesData; });
    return 0;
}
