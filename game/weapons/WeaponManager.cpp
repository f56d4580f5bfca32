#include "game/weapons/WeaponManager.h"

#include "platform/core/Log.h"
#include "platform/core/Storage.h"
#include "platform/engine/SceneObject.h"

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

int clampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int equiped(const Json& e) {
    return intField(e, "equiped").value_or(kNotCarried);
}

// Reads a level and its cap; false when one more level would pass the cap.
bool belowCap(const Json& e, const char* levelKey, const char* capKey, int& level) {
    level = *intField(e, levelKey);
    return level < *intField(e, capKey); // level + 1 <= cap, without overflow
}
} // namespace

WeaponManager::WeaponManager() : WeaponManager(storeSettings("WeaponManager")) {}

WeaponManager::WeaponManager(StoreSettings settings) : ProfileFile(kFileName, kSeed, settings) {}

void WeaponManager::awake() {
    resolvePath();
    if (s && s.get() != this) {
        platform::SceneObject::destroy(&object());
        return;
    }
    object().dontDestroyOnLoad();
    s = this;
    checkAndCreate();
    getWeaponData(); // builds the records too
}

void WeaponManager::onDisable() {
    if (!isInvoking(&WeaponManager::save))
        return;
    cancelInvoke(&WeaponManager::save);
    writeData();
}

std::optional<Weapon> WeaponManager::getWeapon(std::string_view name) const {
    for (const Weapon& w : weapons)
        if (w.name == name)
            return w;
    return std::nullopt;
}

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
    std::optional<Json> tree = readJson([](const Json& t) { return t.is_array(); });
    if (!tree) {
        log::error("weapon catalogue unavailable: {} and its seed cannot be read", persistentFilePath);
        weaponData = Json::array();
        getWeapons();
        return weaponData;
    }
    EntriesRepair repair = repairEntries(*tree, seedTable(), Weapon::kFields);
    // A weapon new to this file is offered in the shop, not put in the player's hands.
    for (std::size_t i = tree->size() - repair.added.size(); i < tree->size(); ++i)
        (*tree)[i]["equiped"] = kNotCarried;
    weaponData = std::move(*tree);
    std::vector<std::string> unequiped;
    normaliseEquiped(unequiped);

    if (repair.changed() || !unequiped.empty()) {
        std::string what = repair.describe();
        if (!unequiped.empty())
            what += (what.empty() ? "" : "; ") + ("no longer carried: " + joinKeys(unequiped));
        const auto kept = platform::Storage::keepAside(persistentFilePath);
        log::error("profile file {} was incomplete: {}{}", persistentFilePath, what,
                   kept ? "; kept the original as " + kept->string() : "");
        writeData();
    }
    getWeapons();
    return weaponData;
}

// At most one primary and one secondary: any later one is no longer carried.
void WeaponManager::normaliseEquiped(std::vector<std::string>& unequiped) {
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

Json* WeaponManager::entry(std::string_view name) {
    for (Json& e : weaponData)
        if (nameField(e) == name)
            return &e;
    return nullptr;
}

Json* WeaponManager::entryEquiped(int slot) {
    for (Json& e : weaponData)
        if (equiped(e) == slot)
            return &e;
    return nullptr;
}

void WeaponManager::buyWeapon(std::string_view name) {
    Json* e = entry(name);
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
    Json* target = entry(name);
    if (!target) {
        log::warn("no weapon \"{}\" in the catalogue to equip", name);
        return;
    }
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

void WeaponManager::upgradeDamage(std::string_view name) {
    if (Json* e = entry(name)) {
        int level = 0;
        if (!belowCap(*e, "damageLevel", "damageMaxLevel", level))
            return;
        // 32-bit integers, the quotient cut toward zero: 10 becomes 12, 3 stays 3.
        const int damage = *intField(*e, "damage");
        (*e)["damage"] = clampToInt(damage + static_cast<std::int64_t>(damage) * kDamageRisePercent / 100);
        (*e)["damageLevel"] = level + 1;
        getWeapons();
    }
    scheduleSave();
}

void WeaponManager::upgradeBulletCapacity(std::string_view name) {
    if (Json* e = entry(name)) {
        int level = 0;
        if (!belowCap(*e, "bulletCapacityLevel", "bulletCapacityMaxLevel", level))
            return;
        (*e)["bulletCapacity"] = saturatingAdd(*intField(*e, "bulletCapacity"), 1);
        (*e)["bulletCapacityLevel"] = level + 1;
        getWeapons();
    }
    scheduleSave();
}

void WeaponManager::upgradeFireRate(std::string_view name) {
    if (Json* e = entry(name)) {
        int level = 0;
        if (!belowCap(*e, "fireRateLevel", "fireRateMaxLevel", level))
            return;
        // The step in single precision, the rounding in double: 0.15 becomes 0.14, not 0.13999.
        const float stepped = *floatField(*e, "fireRate") - kFireRateStep;
        (*e)["fireRate"] = roundToCents(static_cast<double>(stepped));
        (*e)["fireRateLevel"] = level + 1;
        getWeapons();
    }
    scheduleSave();
}

std::vector<std::string> WeaponManager::getCurrentEquipedWeaponName() const {
    std::vector<std::string> names;
    const Json* primary = nullptr;
    const Json* secondary = nullptr;
    for (const Json& e : weaponData) {
        if (!primary && equiped(e) == kPrimary)
            primary = &e;
        if (!secondary && equiped(e) == kSecondary)
            secondary = &e;
    }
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
    cancelInvoke(&WeaponManager::save);
    invoke(&WeaponManager::save, kSaveDelay);
}

void WeaponManager::save() {
    startRoutine(saveData());
}

platform::Routine WeaponManager::saveData() {
    writeData();
    co_await platform::nextFrame();
}

bool WeaponManager::writeData() {
    return writeJson(weaponData, !encrypted);
}

const Json& WeaponManager::seedTable() {
    if (!m_seedTable)
        m_seedTable = platform::parseJson(seedText().value_or("")).value_or(Json());
    return *m_seedTable;
}

} // namespace game
