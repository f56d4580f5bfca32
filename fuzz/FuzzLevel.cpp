// level.json through LevelManager::readData and saveData.
#include "fuzz/FuzzSupport.h"
#include "game/profile/LevelManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using game::LevelManager;
    fuzz::setUp(fuzz::kEnciphered);
    // Must follow setUp: startStore loads its scene through the runtime made there, and roundTrip
    // asks that same runtime for the data directory.
    if (!LevelManager::s)
        fuzz::startStore<LevelManager>();
    fuzz::roundTrip(
        "level.json", data, size, [] { LevelManager::s->readData(); }, [] { LevelManager::s->saveData(); },
        [] { return LevelManager::s->levelData; });
    return 0;
}
