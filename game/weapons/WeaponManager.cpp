/*
 * Keeps the weapon catalogue as a JSON array and derives the typed records from it. Loading goes
 * through getWeaponData, which replaces the array, puts away surplus carried weapons and rebuilds
 * the records. Buying, equipping and upgrading edit entries in place, rebuild the records with
 * getWeapons and leave the write to scheduleSave. The delayed call then runs save, saveData and
 * writeData in turn, while getWeaponData and onDisable cancel a waiting save and write directly.
 */
#include "game/weapons/WeaponManager.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

namespace log = platform::log;
using platform::Json;

namespace {
constexpr const char* kFileName = "weapon.json";
constexpr const char* kSeed = "Files/weapon";
constexpr int kNotCarried = 0;
constexpr int kPrimary = 1;
constexpr int kSecondary = 2;
constexpr int kDamageRisePercent = 25;
constexpr float kFireRateStep = 0.01f;

// An entry without a readable value counts as not carried.
int equiped(const Json& e) {
    return intField(e, "equiped").value_or(kNotCarried);
}

// 32-bit integers, the quotient cut toward zero: 10 becomes 12, 3 stays 3.
void raiseDamage(Json& e) {
    const int damage = *intField(e, "damage");
    // The product is taken in 64 bits because it can pass the int range: 2000000000 would rise to
    // 2500000000 and is held at 2147483647.
    const std::int64_t raised = damage + static_cast<std::int64_t>(damage) * kDamageRisePercent / 100;
    e["damage"] = static_cast<int>(
        std::clamp<std::int64_t>(raised, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void raiseBulletCapacity(Json& e) {
    e["bulletCapacity"] = saturatingAdd(*intField(e, "bulletCapacity"), 1);
}

// The step in single precision, the rounding in double: 0.15 becomes 0.14, not 0.13999.
void raiseFireRate(Json& e) {
    const float stepped = *floatField(e, "fireRate") - kFireRateStep;
    e["fireRate"] = roundToCents(static_cast<double>(stepped));
}
} // namespace

WeaponManager::WeaponManager() : WeaponManager(storeSettings("WeaponManager")) {}

WeaponManager::WeaponManager(StoreSettings settings) : ProfileStore(kFileName, kSeed, settings) {}

void WeaponManager::readAtCreation() {
    checkAndCreate();
    getWeaponData(); // builds the records too
}

void WeaponManager::onDisable() {
    if (!isInvoking(&WeaponManager::save))
        return;
    // Cancelled before the direct write, so the same change is not written a second time by the
    // delayed call.
    cancelInvoke(&WeaponManager::save);
    writeData();
}

std::optional<Weapon> WeaponManager::getWeapon(std::string_view name) const {
    for (const Weapon& w : weapons)
        if (w.name == name)
            return w;
    return std::nullopt;
}

// An entry that gives no record is left out, so a record's index need not match its entry's index
// in the catalogue; look records up by name.
void WeaponManager::getWeapons() {
    weapons.clear();
    weapons.reserve(weaponData.size());
    for (const Json& e : weaponData)
        if (auto w = Weapon::fromJson(e))
            weapons.push_back(std::move(*w));
}

const Json& WeaponManager::getWeaponData() {
    if (isInvoking(&WeaponManager::save)) {
        // The file is older than the catalogue in memory; write first so a purchase is not undone.
        cancelInvoke(&WeaponManager::save);
        writeData();
    }
    static const FieldChecks checks = requiredFields<Weapon>(Weapon::kFields);
    std::optional<Json> tree = readTable(checks, EntryMatch::byName);
    // If no table can be read, the catalogue becomes an empty array, so the loops over it simply
    // do nothing.
    weaponData = tree ? std::move(*tree) : Json::array();
    std::vector<std::string> unequiped;
    // Runs before getWeapons, so the records never show two weapons in one slot.
    normaliseEquiped(unequiped);
    if (!unequiped.empty()) {
        // Two weapons in one hand: the file stays readable, so only the extra ones are put away.
        log::warn("profile file {} carried more than one weapon in a slot; no longer carried: {}",
                  persistentFilePath, joinKeys(unequiped));
        writeData();
    }
    getWeapons();
    return weaponData;
}

// At most one primary and one secondary: any later one is no longer carried.
void WeaponManager::normaliseEquiped(std::vector<std::string>& unequiped) {
    // Indexed by slot value, 1 or 2, with element 0 unused. The slot test in the loop keeps other
    // stored numbers from indexing outside the array.
    bool seen[3] = {false, false, false};
    for (Json& e : weaponData) {
        const int slot = equiped(e);
        if (slot != kPrimary && slot != kSecondary)
            continue;
        if (!seen[slot]) {
            seen[slot] = true;
            continue;
        }
        e["equiped"] = kNotCarried;
        unequiped.emplace_back(*nameField(e));
    }
}

// The pointer leads into the catalogue itself, so an edit through it changes the entry. It must
// not be kept across getWeaponData, which replaces the array.
Json* WeaponManager::entryEquiped(int slot) {
    for (Json& e : weaponData)
        if (equiped(e) == slot)
            return &e;
    return nullptr;
}

void WeaponManager::buyWeapon(std::string_view name) {
    Json* e = entryNamed(weaponData, name);
    if (!e) {
        log::warn("no weapon \"{}\" in the catalogue to buy", name);
        return;
    }
    (*e)["locked"] = false;
    scheduleSave();
    getWeapons();
    equipWeapon(name); // a bought weapon is always the one in hand
}

void WeaponManager::equipWeapon(std::string_view name) {
    Json* target = entryNamed(weaponData, name);
    if (!target) {
        log::warn("no weapon \"{}\" in the catalogue to equip", name);
        return;
    }
    // Both holders are looked up before anything is written, since the writes below change what
    // these searches would find. With A primary and B secondary, equipping C gives C 1, A 2 and B
    // 0; equipping B gives B 1 and A 2; equipping A swaps the two.
    Json* primary = entryEquiped(kPrimary);
    Json* secondary = entryEquiped(kSecondary);
    if (target == primary) {
        if (secondary) {
            (*target)["equiped"] = kSecondary;
            (*secondary)["equiped"] = kPrimary;
        }
    } else if (target == secondary) {
        (*target)["equiped"] = kPrimary;
        if (primary)
            (*primary)["equiped"] = kSecondary;
    } else {
        (*target)["equiped"] = kPrimary;
        if (primary)
            (*primary)["equiped"] = kSecondary;
        if (secondary)
            (*secondary)["equiped"] = kNotCarried;
    }
    getWeapons();
    scheduleSave();
}

void WeaponManager::upgradeEntry(std::string_view name, const char* levelKey, const char* capKey,
                                 void (*raise)(Json& entry)) {
    if (Json* e = entryNamed(weaponData, name)) {
        // The level and cap are dereferenced untested, so both keys must hold integers. At level 4
        // with cap 5 the value is raised and the level becomes 5; at level 5 the entry stays as it
        // is.
        const int level = *intField(*e, levelKey);
        if (level >= *intField(*e, capKey))
            return; // level + 1 would pass the cap
        raise(*e);
        (*e)[levelKey] = level + 1;
        getWeapons();
    }
    scheduleSave();
}

void WeaponManager::upgradeDamage(std::string_view name) {
    upgradeEntry(name, "damageLevel", "damageMaxLevel", raiseDamage);
}

void WeaponManager::upgradeBulletCapacity(std::string_view name) {
    upgradeEntry(name, "bulletCapacityLevel", "bulletCapacityMaxLevel", raiseBulletCapacity);
}

void WeaponManager::upgradeFireRate(std::string_view name) {
    upgradeEntry(name, "fireRateLevel", "fireRateMaxLevel", raiseFireRate);
}

std::vector<std::string> WeaponManager::getCurrentEquipedWeaponName() const {
    std::vector<std::string> names;
    const Json* primary = nullptr;
    const Json* secondary = nullptr;
    // The first entry found for each slot wins.
    for (const Json& e : weaponData) {
        if (!primary && equiped(e) == kPrimary)
            primary = &e;
        if (!secondary && equiped(e) == kSecondary)
            secondary = &e;
    }
    // With no primary, the front entry stands in for this answer only; the catalogue is not
    // edited.
    if (!primary && !weaponData.empty())
        primary = &weaponData.front();
    if (!primary) {
        log::error("the weapon catalogue is empty: nothing to carry");
        return names;
    }
    names.emplace_back(*nameField(*primary));
    // The first entry standing in for a missing primary may be the secondary itself: carry it once.
    if (secondary && secondary != primary)
        names.emplace_back(*nameField(*secondary));
    return names;
}

void WeaponManager::scheduleSave() {
    // Restarting the delay merges a burst: changes at 0.00 s and 0.05 s lead to one save at about
    // 0.15 s.
    cancelInvoke(&WeaponManager::save);
    invoke(&WeaponManager::save, kSaveDelay);
}

void WeaponManager::save() {
    startRoutine(saveData());
}

platform::Routine WeaponManager::saveData() {
    // Written before the first suspension, so the write does not depend on the routine being
    // resumed.
    writeData();
    co_await platform::nextFrame();
}

bool WeaponManager::writeData() {
    return writeJson(weaponData, !encrypted);
}

} // namespace game
