// The level progress store: for every level whether it is locked and its best score, kept in
// "level.json" (seed "Files/level"), plus the level chosen for play. Long-lived: made in the
// start-up scene, reached through `s`.
#pragma once

#include "game/profile/ProfileFile.h"
#include "platform/core/Json.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// One element of "level.json".
struct Level {
    Level(int level, bool locked, int score) : level(level), locked(locked), score(score) {}
    int level;
    bool locked;
    int score;
};

class LevelManager : public platform::Behaviour, public ProfileFile {
  public:
    // clearFile, encrypted, resourceLoadfilePath ("Files/level"), fileName ("level.json"),
    // persistentFilePath: from ProfileFile.
    static inline platform::Ref<LevelManager> s;
    platform::Json levelData = platform::Json::array(); // element i is level i + 1
    int selectedLevel = 1;                              // 1-based; not stored, starts at 1 on every run
    int maxLevel = 15;                                  // highest level that may be scored or unlocked

    /// Flags from the configuration ("stores/LevelManager").
    LevelManager();
    explicit LevelManager(StoreSettings settings);

    /// The first store stays across scenes, creates and reads its file; a later one destroys its
    /// object and reads nothing.
    void awake() override;

    /// Level `level` (1-based) as stored now. A level the file does not hold reads as locked with
    /// score 0 (logged).
    Level getLevel(int level) const;
    /// Keeps `score` if it beats the stored one, then saves either way. Levels above maxLevel are
    /// refused silently.
    void updateLevel(int level, int score);
    /// Unlocks `level` and saves. Levels above maxLevel are refused silently.
    void unlockLevel(int level);

    void readData();
    /// Indented JSON when not enciphered, compact when enciphered.
    void saveData();

    /// An array whose elements are objects with an integer "level", a boolean "locked" and a
    /// numeric "score"; anything else is not a level table.
    static bool isLevelTable(const platform::Json& tree);

  private:
    platform::Json* element(int level);
};

} // namespace game
