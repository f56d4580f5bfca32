// The player's stats between levels, kept in "player-stats.json" (seed "Files/player-stats").
// Long-lived: made in the start-up scene, reached through `p`.
#pragma once

#include "game/player/PlayerStats.h"
#include "game/profile/ProfileStore.h"
#include "platform/core/Json.h"
#include "platform/engine/Ref.h"

namespace game {

class PlayerManager : public ProfileStore {
  public:
    // clearFile, encrypted, resourceLoadfilePath ("Files/player-stats"), fileName
    // ("player-stats.json"), persistentFilePath: from ProfileFile.
    static inline platform::Ref<PlayerManager> p;
    platform::Json playerData; // part of the store's named surface; no caller reads it yet
    /// The truth during play; it reaches the file only through saveStats.
    PlayerStats stats;

    /// Flags from the configuration ("stores/PlayerManager").
    PlayerManager();
    explicit PlayerManager(StoreSettings settings);

    /// Reads the file into a new `stats`. A file that is not a stats object is kept aside and the
    /// seed used; a key that is missing or of the wrong kind is taken from the seed (logged, the
    /// original kept aside, the completed record written back).
    void getPlayerStats();
    /// Writes `stats` as indented JSON, enciphered when `encrypted`.
    void saveStats();

    /// Adds the XP of one kill and levels up at most once (two points, and the abilities store
    /// unlocks what the new level reaches). Does not save. Ignored at or above maxLevel.
    void addXP(int XP);

    // One upgrade each: the stat rises by its step, its level by one, one point is taken, and the
    // stats are saved. They check nothing; the upgrade screen checks points and caps first.
    void upgradeHealth();
    void upgradeSpeed();
    void upgradeAttack();
    void upgradeDefense();
    void upgradeReload();
    void upgradeHeadshot();

    /// Takes one point and saves (the ability upgrade pays with it).
    void substractPoin();

  private:
    /// A stat that an upgrade raises by its own step, with the level that counts the upgrades.
    struct StatUpgrade {
        int PlayerStats::*stat;
        int PlayerStats::*level;
        int PlayerStats::*step;
    };

    bool claimInstance() override { return claim(p, this); }
    void readAtCreation() override;
    bool prettyPrinted() const override { return true; }
    void upgrade(const StatUpgrade& upgrade);

    /// The tree saveStats writes, built when the file is read and then rewritten in place, so a
    /// save during play allocates nothing.
    platform::Json m_savedTree;
};

} // namespace game
