#include "game/player/PlayerStats.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

using platform::Json;

const std::array<FieldSpec, 30> PlayerStats::kFields = {{
    {"XP", FieldKind::integer},
    {"prevXP", FieldKind::integer},
    {"baseXP", FieldKind::integer},
    {"level", FieldKind::integer},
    {"maxLevel", FieldKind::integer},
    {"points", FieldKind::integer},
    {"health", FieldKind::integer},
    {"healthLevel", FieldKind::integer},
    {"healthMaxLevel", FieldKind::integer},
    {"healthUpgrade", FieldKind::integer},
    {"speed", FieldKind::integer},
    {"speedLevel", FieldKind::integer},
    {"speedMaxLevel", FieldKind::integer},
    {"speedUpgrade", FieldKind::integer},
    {"attack", FieldKind::integer},
    {"attackLevel", FieldKind::integer},
    {"attackMaxLevel", FieldKind::integer},
    {"attackUpgrade", FieldKind::integer},
    {"defense", FieldKind::integer},
    {"defenseLevel", FieldKind::integer},
    {"defenseMaxLevel", FieldKind::integer},
    {"defenseUpgrade", FieldKind::integer},
    {"headshot", FieldKind::integer},
    {"headshotLevel", FieldKind::integer},
    {"headshotMaxLevel", FieldKind::integer},
    {"headshotUpgrade", FieldKind::integer},
    {"reloadSpeed", FieldKind::real32},
    {"reloadLevel", FieldKind::real32},
    {"reloadMaxLevel", FieldKind::real32},
    {"reloadUpgrade", FieldKind::real32},
}};

std::optional<PlayerStats> PlayerStats::fromJson(const Json& object) {
    if (!hasValidFields(object, kFields))
        return std::nullopt;
    const auto i = [&](const char* key) { return *intField(object, key); };
    const auto f = [&](const char* key) { return *floatField(object, key); };
    // Braced initialisation evaluates left to right, in field order.
    return PlayerStats{
        i("XP"),
        i("prevXP"),
        i("baseXP"),
        i("level"),
        i("maxLevel"),
        i("points"),
        i("health"),
        i("healthLevel"),
        i("healthMaxLevel"),
        i("healthUpgrade"),
        i("speed"),
        i("speedLevel"),
        i("speedMaxLevel"),
        i("speedUpgrade"),
        i("attack"),
        i("attackLevel"),
        i("attackMaxLevel"),
        i("attackUpgrade"),
        i("defense"),
        i("defenseLevel"),
        i("defenseMaxLevel"),
        i("defenseUpgrade"),
        i("headshot"),
        i("headshotLevel"),
        i("headshotMaxLevel"),
        i("headshotUpgrade"),
        f("reloadSpeed"),
        f("reloadLevel"),
        f("reloadMaxLevel"),
        f("reloadUpgrade"),
    };
}

Json PlayerStats::toJson() const {
    Json j = Json::object();
    j["XP"] = XP;
    j["prevXP"] = prevXP;
    j["baseXP"] = baseXP;
    j["level"] = level;
    j["maxLevel"] = maxLevel;
    j["points"] = points;
    j["health"] = health;
    j["healthLevel"] = healthLevel;
    j["healthMaxLevel"] = healthMaxLevel;
    j["healthUpgrade"] = healthUpgrade;
    j["speed"] = speed;
    j["speedLevel"] = speedLevel;
    j["speedMaxLevel"] = speedMaxLevel;
    j["speedUpgrade"] = speedUpgrade;
    j["attack"] = attack;
    j["attackLevel"] = attackLevel;
    j["attackMaxLevel"] = attackMaxLevel;
    j["attackUpgrade"] = attackUpgrade;
    j["defense"] = defense;
    j["defenseLevel"] = defenseLevel;
    j["defenseMaxLevel"] = defenseMaxLevel;
    j["defenseUpgrade"] = defenseUpgrade;
    j["headshot"] = headshot;
    j["headshotLevel"] = headshotLevel;
    j["headshotMaxLevel"] = headshotMaxLevel;
    j["headshotUpgrade"] = headshotUpgrade;
    j["reloadSpeed"] = floatToJson(reloadSpeed);
    j["reloadLevel"] = floatToJson(reloadLevel);
    j["reloadMaxLevel"] = floatToJson(reloadMaxLevel);
    j["reloadUpgrade"] = floatToJson(reloadUpgrade);
    return j;
}

int levelStepXP(const PlayerStats& stats) {
    // Single precision on purpose: 100 x 1.1f^2 is 121.000005, whose integer part is 121.
    constexpr float kGrowth = 1.1f;
    const float step = std::pow(kGrowth, static_cast<float>(static_cast<std::int64_t>(stats.level) + 1)) *
                       static_cast<float>(stats.baseXP);
    constexpr float kLimit = 2147483648.0f; // 2^31: past it the step cannot be reached anyway
    if (!(step < kLimit))
        return std::numeric_limits<int>::max();
    if (step <= -kLimit)
        return std::numeric_limits<int>::min();
    return static_cast<int>(step);
}

int nextLevelXP(const PlayerStats& stats) {
    return saturatingAdd(stats.prevXP, levelStepXP(stats));
}

} // namespace game
