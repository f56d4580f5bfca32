/*
 * Keeps the level table in memory as the JSON array it is stored as, and converts an element to a
 * Level only when asked. readData fills the array at creation. Both updates take their element
 * from element(), which lengthens a short array, and then save the whole table.
 */
#include "game/profile/LevelManager.h"

#include "platform/core/Log.h"

namespace game {

namespace {

constexpr const char* kFileName = "level.json";
constexpr const char* kSeed = "Files/level";

const FieldChecks& levelFields() {
    static const FieldChecks checks = requiredFields<Level>(Level::kFields);
    return checks;
}

} // namespace

const std::array<FieldRule<Level>, 3> Level::kFields = {{
    {"level", &Level::level},
    {"locked", &Level::locked},
    {"score", &Level::score},
}};

LevelManager::LevelManager() : LevelManager(storeSettings("LevelManager")) {}

LevelManager::LevelManager(StoreSettings settings) : ProfileStore(kFileName, kSeed, settings) {}

void LevelManager::readAtCreation() {
    // The file is created first, so a first start finds the seed in it instead of going through
    // recovery.
    checkAndCreate();
    readData();
}

bool LevelManager::isLevelTable(const platform::Json& tree) {
    if (!tree.is_array())
        return false;
    // An empty array passes, and the value of "level" is not compared with the position.
    for (const auto& e : tree)
        if (!hasValidFields(e, levelFields()))
            return false;
    return true;
}

void LevelManager::readData() {
    auto tree = readTable(levelFields(), EntryMatch::byPosition);
    // Without a usable table the array is empty: getLevel then reads levels as locked, and
    // element() adds them again.
    levelData = tree ? std::move(*tree) : platform::Json::array();
    if (static_cast<int>(levelData.size()) < maxLevel)
        platform::log::warn("{} holds {} levels, fewer than the {} the game has; the others are added as "
                            "they are reached",
                            persistentFilePath, levelData.size(), maxLevel);
}

void LevelManager::saveData() {
    writeJson(levelData, !encrypted);
}

// With 3 elements held and level 5 asked, this appends indexes 3 and 4 and returns the element at
// 4. Callers refuse levels above maxLevel first, as nothing here limits the growth. The pointer
// holds only until the array changes size.
platform::Json* LevelManager::element(int level) {
    if (level < 1 || !levelData.is_array()) {
        platform::log::warn("{} holds no level {}; nothing changed", fileName, level);
        return nullptr;
    }
    // An older or shorter file must not block progress: the levels up to this one join it, as the
    // seed has them, or locked with no score when the seed does not reach that far.
    const platform::Json& seed = seedTree();
    while (static_cast<int>(levelData.size()) < level) {
        const std::size_t index = levelData.size();
        const bool seeded =
            seed.is_array() && index < seed.size() && hasValidFields(seed[index], levelFields());
        levelData.push_back(seeded ? seed[index]
                                   : platform::Json{{"level", index + 1}, {"locked", true}, {"score", 0}});
        platform::log::info("{} gains level {}", fileName, index + 1);
    }
    return &levelData[static_cast<std::size_t>(level - 1)];
}

Level LevelManager::getLevel(int level) const {
    const bool held = level >= 1 && levelData.is_array() && level <= static_cast<int>(levelData.size());
    const auto read = held ? readRecord<Level>(levelData[static_cast<std::size_t>(level - 1)], Level::kFields)
                           : std::nullopt;
    if (!read) {
        platform::log::warn("{} holds no level {}; it reads as locked", fileName, level);
        return Level(level, true, 0);
    }
    return *read;
}

void LevelManager::updateLevel(int level, int score) {
    if (level > maxLevel)
        return;
    platform::Json* e = element(level);
    if (!e)
        return;
    // A missing or wrong stored score counts as 0. With 120 stored, 90 changes nothing and 150
    // replaces it.
    if (intField(*e, "score").value_or(0) < score)
        (*e)["score"] = score;
    // Saved even without a better score, since element() may have added entries.
    saveData();
}

void LevelManager::unlockLevel(int level) {
    // Checked before element(), so a refused level adds no entries and writes nothing.
    if (level > maxLevel)
        return;
    platform::Json* e = element(level);
    if (!e)
        return;
    (*e)["locked"] = false;
    saveData();
}

} // namespace game
