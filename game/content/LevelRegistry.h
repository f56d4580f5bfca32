// The levels as data: one entry per level, read from assets/levels.json.
//
// The file is {"levels": [ {...}, ... ]}; an entry has "level" (its number), "place" (the
// backdrop theme), "music" ("level" or "boss"), "spawnDelay" (seconds), "waves" (a list of
// {"totalMonsterSpawned": n, "monsters": ["Zombie", ...]}), "boss" (a monster kind), "totalBos",
// "bosAtFinal", "ready" (chests can drop) and "car" (the hearse drives by). A bad entry is logged
// with the file and the key and skipped; the rest still load.
#pragma once

#include "game/flow/MonstersName.h"
#include "game/flow/Waves.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// How many levels the game has: the level list, the level scenes and the progress store agree.
inline constexpr int kLevelCount = 15;

struct LevelInfo {
    int level = 0;
    std::string place;
    std::string music;
    float spawnDelay = 1.0f;
    std::vector<Waves> waves;
    MonstersName boss = MonstersName::GiantZombie;
    int totalBos = 1;
    bool bosAtFinal = true;
    bool ready = false;
    bool car = false;
};

class LevelRegistry {
  public:
    /// The registry of assets/levels.json, read on first use.
    static const LevelRegistry& get();

    /// Reads a levels file's text; `file` names it in log lines. Replaces what was read before.
    void load(std::string_view text, std::string_view file);

    /// The entry of `level`, or nullptr when there is none.
    const LevelInfo* find(int level) const;
    const std::vector<LevelInfo>& levels() const { return m_levels; }

    /// The backdrop themes a level's place may name.
    static bool isKnownPlace(std::string_view place);

  private:
    std::vector<LevelInfo> m_levels;
};

} // namespace game
