#include "game/player/PlayerAbilitiesManager.h"

#include "game/player/PlayerManager.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

namespace log = platform::log;
using platform::Json;

namespace {
constexpr const char* kFileName = "player-abilites.json";
constexpr const char* kSeed = "Files/player-abilities";
constexpr int kLevelCap = 10; // holds whatever an entry's maxLevel says
constexpr int kRisePercent = 25;

// damage + damage x 25 / 100 in integers, the quotient cut toward zero: 3 stays 3, 4 becomes 5.
int raisedDamage(int damage) {
    const std::int64_t raised = damage + static_cast<std::int64_t>(damage) * kRisePercent / 100;
    return static_cast<int>(
        std::clamp<std::int64_t>(raised, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// timer + timer x 25 / 100 in single precision, then rounded to cents: 6.25 becomes 7.81.
double raisedTimer(float timer) {
    const float raised = timer + timer * static_cast<float>(kRisePercent) / 100.0f;
    return roundToCents(static_cast<double>(raised));
}
} // namespace

PlayerAbilitiesManager::PlayerAbilitiesManager()
    : PlayerAbilitiesManager(storeSettings("PlayerAbilitiesManager")) {}

PlayerAbilitiesManager::PlayerAbilitiesManager(StoreSettings settings)
    : ProfileStore(kFileName, kSeed, settings) {}

const Json& PlayerAbilitiesManager::getAbilitiesData() {
    // The ability buttons, grenades, mines and the shield ask as they start during play: answer
    // from what is held while the file is the one last read or written, and read it again only
    // when something else has touched it.
    if (m_holdsFile && unchangedSinceLastUse())
        return abilitesData;
    static const FieldChecks checks = requiredFields<PlayerAbilities>(PlayerAbilities::kFields);
    std::optional<Json> tree = readTable(checks, EntryMatch::byName);
    abilitesData = tree ? std::move(*tree) : Json::array();
    // With neither the file nor its seed usable, the next query tries again.
    m_holdsFile = tree.has_value();
    return abilitesData;
}

std::optional<PlayerAbilities> PlayerAbilitiesManager::getAbilities(std::string_view name) {
    getAbilitiesData();
    const Json* e = entryNamed(abilitesData, name);
    return e ? PlayerAbilities::fromJson(*e) : std::nullopt;
}

bool PlayerAbilitiesManager::isMaxLevelReached(std::string_view name) {
    getAbilitiesData();
    const Json* e = entryNamed(abilitesData, name);
    return e && *intField(*e, "level") >= *intField(*e, "maxLevel");
}

void PlayerAbilitiesManager::unlock(int playerLevel) {
    getAbilitiesData();
    for (Json& e : abilitesData)
        if (*boolField(e, "locked") && *intField(e, "unlockedOnLevel") <= playerLevel)
            e["locked"] = false;
    saveData();
}

void PlayerAbilitiesManager::upgrade(std::string_view name) {
    getAbilitiesData();
    Json* e = entryNamed(abilitesData, name);
    if (!e) {
        // Taking a point for an ability that does not exist would cost the player for nothing.
        log::warn("no ability \"{}\" to upgrade; no point taken", name);
        return;
    }
    if (*boolField(*e, "locked"))
        return;
    const int level = *intField(*e, "level");
    if (level >= kLevelCap)
        return; // level + 1 would pass the cap

    (*e)["damage"] = raisedDamage(*intField(*e, "damage"));
    (*e)["timer"] = raisedTimer(*floatField(*e, "timer"));
    (*e)["level"] = level + 1;
    saveData();

    if (PlayerManager::p)
        PlayerManager::p->substractPoin();
    else
        log::warn("ability \"{}\" upgraded with no player stats store to take the point from", name);
}

bool PlayerAbilitiesManager::saveData() {
    return writeJson(abilitesData, true);
}

} // namespace game
