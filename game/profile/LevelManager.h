// The level progress store: for every level whether it is locked and its best score, kept in
// "level.json" (seed "Files/level"), plus the level chosen for play. Long-lived: made in the
// start-up scene, reached through `s`.
#pragma once

#include "game/profile/FieldRule.h"
#include "game/profile/ProfileStore.h"
#include "platform/core/Json.h"
#include "platform/engine/Ref.h"

#include <array>

namespace game {

/// One element of "level.json".
struct Level {
    Level() = default;
    Level(int level, bool locked, int score) : level(level), locked(locked), score(score) {}
    int level = 0;
    bool locked = true;
    int score = 0;

    /// The three keys of an element.
    static const std::array<FieldRule<Level>, 3> kFields;
};

class LevelManager : public ProfileStore {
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

    /// Level `level` (1-based) as stored now. A level the file does not hold reads as locked with
    /// score 0 (logged).
    Level getLevel(int level) const;
    /// Keeps `score` if it beats the stored one, then saves either way. Levels above maxLevel are
    /// refused silently. A level the file lacks gets its entry (from the seed) first.
    void updateLevel(int level, int score);
    /// Unlocks `level` and saves. Levels above maxLevel are refused silently. A level the file
    /// lacks gets its entry (from the seed) first.
    void unlockLevel(int level);

    /// Reads the file into `levelData`. A value that is missing or wrong is taken from the seed's
    /// element of the same level (logged, the original kept aside, the result written back); the
    /// rest of the player's progress stays.
    void readData();
    /// Indented JSON when not enciphered, compact when enciphered.
    void saveData();

    /// An array whose elements are objects with an integer "level", a boolean "locked" and an
    /// integer "score"; anything else is not a level table.
    static bool isLevelTable(const platform::Json& tree);

  private:
    bool claimInstance() override { return claim(s, this); }
    void readAtCreation() override;
    bool prettyPrinted() const override { return !encrypted; }
    /// Element `level` (1 to maxLevel), added with those before it when the file lacks them.
    platform::Json* element(int level);
};

} // namespace game
