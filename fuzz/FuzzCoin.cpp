// coin.dat through CoinManager::checkAndCreate and saveCoins.
#include "fuzz/FuzzSupport.h"
#include "game/profile/CoinManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using game::CoinManager;
    fuzz::setUp(fuzz::kEnciphered);
    if (!CoinManager::c)
        fuzz::startStore<CoinManager>();
    // Only the total is compared: whatever number the first load made of the bytes must come back
    // after saveCoins has written it and checkAndCreate has read it again.
    fuzz::roundTrip(
        "coin.dat", data, size, [] { CoinManager::c->checkAndCreate(); }, [] { CoinManager::c->saveCoins(); },
        [] { return CoinManager::c->totalCoins; });
    return 0;
}
