// The weapon catalogue: every gun, its price, whether it is bought and carried, and its upgrades,
// kept in "weapon.json" (seed "Files/weapon"). Long-lived: made in the start-up scene, reached
// through `s`.
//
// Changes are written 0.1 s of game time after the last one of a burst, so a row of upgrades in
// the shop is one write; the records are rebuilt at once, so readers see a change before it is
// written. Nothing pending is ever dropped: a re-read of the file, and the store's end, write it
// first.
#pragma once

#include "game/profile/ProfileStore.h"
#include "game/weapons/Weapon.h"
#include "platform/core/Json.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class WeaponManager : public ProfileStore {
  public:
    /// Game time from the last change to its write.
    static constexpr float kSaveDelay = 0.1f;

    // clearFile, encrypted, resourceLoadfilePath ("Files/weapon"), fileName ("weapon.json"),
    // persistentFilePath: from ProfileFile.
    static inline platform::Ref<WeaponManager> s;
    /// The catalogue in memory, the truth while the game runs; edited in place and written back
    /// whole, so keys no operation uses survive.
    platform::Json weaponData = platform::Json::array();
    /// One record per entry, in catalogue order, rebuilt after every change.
    std::vector<Weapon> weapons;

    /// Flags from the configuration ("stores/WeaponManager").
    WeaponManager();
    explicit WeaponManager(StoreSettings settings);

    /// Writes a change still waiting for its delayed save, so quitting right after a purchase
    /// keeps it.
    void onDisable() override;

    /// A copy of the record named `name`; later changes do not reach it. Nothing for an unknown name.
    std::optional<Weapon> getWeapon(std::string_view name) const;
    /// Rebuilds `weapons` from `weaponData`.
    void getWeapons();
    /// Reads the file anew into `weaponData` (a change still waiting is written first, so it is
    /// not lost) and rebuilds the records. A file that is not an array is kept aside and the seed
    /// used; broken entries are completed from the seed entry of the same name, a second primary
    /// or secondary is no longer carried, and what cannot be used is dropped (logged, the original
    /// kept aside, the result written back). A weapon the file lacks is not added: it reads as none.
    const platform::Json& getWeaponData();

    /// Unlocks the weapon and makes it the primary one. The shop has checked the coins.
    void buyWeapon(std::string_view name);
    /// Makes the weapon primary; the old primary becomes secondary (or, when the weapon was the
    /// primary, the two carried weapons swap).
    void equipWeapon(std::string_view name);
    // One upgrade level each, refused at the cap. The shop has checked the cap and the coins.
    void upgradeDamage(std::string_view name);         // damage + 25 %, cut to an integer
    void upgradeBulletCapacity(std::string_view name); // one bullet more
    void upgradeFireRate(std::string_view name);       // 0.01 s less between shots

    /// The names a level carries: the primary (the first entry when none is primary), then the
    /// secondary if there is one.
    std::vector<std::string> getCurrentEquipedWeaponName() const;

    /// The delayed call: starts saveData.
    void save();
    /// Writes the catalogue in its first step, then waits a frame and ends.
    platform::Routine saveData();

  private:
    bool claimInstance() override { return claim(s, this); }
    void readAtCreation() override;
    bool prettyPrinted() const override { return !encrypted; }
    /// One upgrade of the entry named `name`: refused at the cap (level + 1 > cap); otherwise
    /// `raise` changes the value, the level rises by one, the records are rebuilt. The save is
    /// scheduled either way, as for a name the catalogue lacks.
    void upgradeEntry(std::string_view name, const char* levelKey, const char* capKey,
                      void (*raise)(platform::Json& entry));
    platform::Json* entryEquiped(int slot);
    /// Cancels a pending save and schedules one kSaveDelay from now.
    void scheduleSave();
    /// Indented JSON when not enciphered, compact when enciphered.
    bool writeData();
    void normaliseEquiped(std::vector<std::string>& dropped);
};

} // namespace game
