// One wave of a level: how many monsters it spawns and the kinds it draws them from.
#pragma once

#include "game/flow/MonstersName.h"

#include <vector>

namespace game {

struct Waves {
    int totalMonsterSpawned = 0; // bosses not included
    /// Drawn uniformly: a kind listed twice comes twice as often.
    std::vector<MonstersName> monsters;
};

} // namespace game
