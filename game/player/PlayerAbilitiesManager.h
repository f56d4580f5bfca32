// The abilities store: grenade, mine and shield with their levels, locks and strengths, kept in
// "player-abilites.json" (seed "Files/player-abilities"). Long-lived: made in the start-up scene,
// reached through `pa`. The file is read on the first query; later queries and changes answer
// from the tree held since, unless something else has replaced or edited the file, which is then
// read again. Every change is written through at once.
#pragma once

#include "game/player/PlayerAbilities.h"
#include "game/profile/ProfileStore.h"
#include "platform/core/Json.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <string_view>

namespace game {

class PlayerAbilitiesManager : public ProfileStore {
  public:
    // clearFile, encrypted, resourceLoadfilePath ("Files/player-abilities"), fileName
    // ("player-abilites.json", spelled so), persistentFilePath: from ProfileFile.
    static inline platform::Ref<PlayerAbilitiesManager> pa;
    /// The tree of the last read; edited in place and written back whole, so entry order, key
    /// order and keys the game does not know survive.
    platform::Json abilitesData = platform::Json::array();
    PlayerAbilities playerAbilities; // part of the store's named surface; no caller reads it yet

    /// Flags from the configuration ("stores/PlayerAbilitiesManager").
    PlayerAbilitiesManager();
    explicit PlayerAbilitiesManager(StoreSettings settings);

    /// Reads the file into `abilitesData`, unless the tree held is what the file holds. A file that is not an
    /// array is kept aside and the seed used; broken entries are completed from the seed entry of the same
    /// name and what cannot be used is dropped (logged, the original kept aside, the result written back). An
    /// ability the file lacks is not added: it reads as none.
    const platform::Json& getAbilitiesData();
    /// The snapshot of the first entry named `name`; nothing when there is none.
    std::optional<PlayerAbilities> getAbilities(std::string_view name);
    /// Whether the first entry named `name` has reached its maxLevel; false when there is none.
    bool isMaxLevelReached(std::string_view name);
    /// Unlocks every locked entry whose unlockedOnLevel is at most `playerLevel`, then writes.
    void unlock(int playerLevel);
    /// Raises the ability one level (damage and timer by 25 %), writes, and takes one upgrade
    /// point from PlayerManager::p. A locked ability, level 10 (whatever maxLevel says) or an
    /// unknown name change nothing and take no point.
    void upgrade(std::string_view name);

  private:
    bool claimInstance() override { return claim(pa, this); }
    /// Only creates the file: it is read on demand.
    void readAtCreation() override { checkAndCreate(); }
    bool prettyPrinted() const override { return true; }
    bool saveData();

    bool m_holdsFile = false; // abilitesData is the file's content as last read or written
};

} // namespace game
