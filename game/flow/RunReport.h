// What a run ended with, as one JSON object (written by --report when the run ends):
//
//   {"scene": "Level-1", "frames": 600, "gameTime": 10.0,
//    "state": "play", "counters": {"availableEnemies": 2, "totalEnemies": 3, ...},
//    "abilities": {"grenade": 1, "mine": 0, "shield": 0},
//    "wave": {"currentWave": 0, "totalWaves": 3},
//    "result": {"accuracy": 62, "score": 62, "bonus": 1240, "letter": null},
//    "wallet": 1740, "player": {"level": 1, "XP": 40}}
//
// Outside a level "state", "counters", "abilities", "wave" and "result" are null; "result" is null
// until the level is won; "wallet" and "player" are null when their stores do not exist.
#pragma once

#include "platform/core/Json.h"

#include <filesystem>

namespace game {

/// The report of the run as it stands now.
platform::Json runReport();
/// Writes runReport() to `file` atomically; false (logged) when it cannot.
bool writeRunReport(const std::filesystem::path& file);

} // namespace game
