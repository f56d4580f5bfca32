#include "game/profile/LevelManager.h"

#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr const char* kFileName = "level.json";
constexpr const char* kSeed = "Files/level";

// A JSON number as a 32-bit integer, cut toward zero and held inside the int range.
int toInt(const platform::Json& value) {
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    if (value.is_number_integer() || value.is_number_unsigned()) {
        const double wide = value.is_number_unsigned() ? static_cast<double>(value.get<std::uint64_t>())
                                                       : static_cast<double>(value.get<std::int64_t>());
        return static_cast<int>(std::clamp(wide, kMin, kMax));
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isnan(d))
            return 0;
        return static_cast<int>(std::clamp(std::trunc(d), kMin, kMax));
    }
    return 0;
}

int intField(const platform::Json& e, const char* key, int defaultValue) {
    const auto it = e.find(key);
    return it != e.end() && it->is_number() ? toInt(*it) : defaultValue;
}

bool boolField(const platform::Json& e, const char* key, bool defaultValue) {
    const auto it = e.find(key);
    return it != e.end() && it->is_boolean() ? it->get<bool>() : defaultValue;
}

} // namespace

LevelManager::LevelManager() : LevelManager(storeSettings("LevelManager")) {}

LevelManager::LevelManager(StoreSettings settings) : ProfileFile(kFileName, kSeed, settings) {}

void LevelManager::awake() {
    resolvePath();
    if (s && s.get() != this) {
        platform::SceneObject::destroy(&object());
        return;
    }
    checkAndCreate();
    object().dontDestroyOnLoad();
    s = this;
    readData();
}

bool LevelManager::isLevelTable(const platform::Json& tree) {
    if (!tree.is_array())
        return false;
    for (const auto& e : tree) {
        if (!e.is_object())
            return false;
        const auto level = e.find("level");
        const auto locked = e.find("locked");
        const auto score = e.find("score");
        if (level == e.end() || !(level->is_number_integer() || level->is_number_unsigned()))
            return false;
        if (locked == e.end() || !locked->is_boolean())
            return false;
        if (score == e.end() || !score->is_number())
            return false;
    }
    return true;
}

void LevelManager::readData() {
    auto tree = readJson(isLevelTable);
    if (!tree) {
        platform::log::error("level progress is unavailable: {} and its seed cannot be used",
                             persistentFilePath);
        levelData = platform::Json::array();
        return;
    }
    levelData = std::move(*tree);
    if (static_cast<int>(levelData.size()) < maxLevel)
        platform::log::warn("{} holds {} levels, fewer than the {} the game has", persistentFilePath,
                            levelData.size(), maxLevel);
}

void LevelManager::saveData() {
    writeJson(levelData, !encrypted);
}

platform::Json* LevelManager::element(int level) {
    const bool held = levelData.is_array() && level >= 1 && level <= static_cast<int>(levelData.size()) &&
                      levelData[static_cast<std::size_t>(level - 1)].is_object();
    if (!held) {
        platform::log::warn("{} holds no level {}; nothing changed", fileName, level);
        return nullptr;
    }
    return &levelData[static_cast<std::size_t>(level - 1)];
}

Level LevelManager::getLevel(int level) const {
    const bool held = level >= 1 && level <= static_cast<int>(levelData.size()) && levelData.is_array() &&
                      levelData[static_cast<std::size_t>(level - 1)].is_object();
    if (!held) {
        platform::log::warn("{} holds no level {}; it reads as locked", fileName, level);
        return Level(level, true, 0);
    }
    const platform::Json& e = levelData[static_cast<std::size_t>(level - 1)];
    return Level(intField(e, "level", level), boolField(e, "locked", true), intField(e, "score", 0));
}

void LevelManager::updateLevel(int level, int score) {
    if (level > maxLevel)
        return;
    platform::Json* e = element(level);
    if (!e)
        return;
    if (intField(*e, "score", 0) < score)
        (*e)["score"] = score;
    saveData();
}

void LevelManager::unlockLevel(int level) {
    if (level > maxLevel)
        return;
    platform::Json* e = element(level);
    if (!e)
        return;
    (*e)["locked"] = false;
    saveData();
}

} // namespace game
