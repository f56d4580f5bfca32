/*
 * Turns the text of a levels file into checked LevelInfo records and looks them up by number. Each
 * entry is read into a fresh record by helpers that return the first fault they meet, or nothing
 * on success. Only a record that passes every check, and whose number is not yet taken, joins the
 * list. The shared registry is filled on first use and is handed out as const, so its callers can
 * only read it.
 */
#include "game/content/LevelRegistry.h"

#include "game/content/art/Themes.h"
#include "game/profile/FieldRule.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"

#include <optional>

namespace game {

using platform::Json;

namespace {

/// Why an entry is refused: the key at fault and what is wrong with it.
struct Fault {
    // A path inside the entry, such as "waves[0].monsters[2]". It is empty when the entry itself
    // is at fault, and the log line then leaves out the joining dot.
    std::string key;
    std::string what;
};

// Gives nothing both for a value that is not a string and for an unknown name, so callers report
// the two alike. The type test must come first because get_ref throws on a mismatched type.
std::optional<MonstersName> kindField(const Json& value) {
    if (!value.is_string())
        return std::nullopt;
    return monsterByName(value.get_ref<const std::string&>());
}

// Waves are appended as they pass, so a fault in the third leaves two in `out`; the caller must
// discard the record on failure. An empty list is accepted and gives a level without waves.
std::optional<Fault> readWaves(const Json& entry, LevelInfo& out) {
    const auto it = entry.find("waves");
    if (it == entry.end() || !it->is_array())
        return Fault{"waves", "is not a list"};
    for (std::size_t w = 0; w < it->size(); ++w) {
        const Json& row = (*it)[w];
        const std::string at = "waves[" + std::to_string(w) + "]";
        // A row that is not an object gives no size and returns below, so the later row.find only
        // ever sees an object.
        const auto size = row.is_object() ? intField(row, "totalMonsterSpawned") : std::nullopt;
        if (!size || *size < 0)
            return Fault{at + ".totalMonsterSpawned", "is not a whole number of 0 or more"};
        const auto kinds = row.find("monsters");
        if (kinds == row.end() || !kinds->is_array())
            return Fault{at + ".monsters", "is not a list"};
        Waves wave;
        wave.totalMonsterSpawned = *size;
        for (std::size_t k = 0; k < kinds->size(); ++k) {
            const auto kind = kindField((*kinds)[k]);
            if (!kind)
                return Fault{at + ".monsters[" + std::to_string(k) + "]", "is not a monster kind"};
            wave.monsters.push_back(*kind);
        }
        // A wave of 0 monsters may leave its kinds empty, but one that spawns needs at least one
        // kind to choose from.
        if (wave.totalMonsterSpawned > 0 && wave.monsters.empty())
            return Fault{at + ".monsters", "names no kind for a wave that spawns monsters"};
        out.waves.push_back(std::move(wave));
    }
    return std::nullopt;
}

// Fields are checked in a fixed order and reading stops at the first fault, so an entry with two
// mistakes reports the second only after the first is mended.
std::optional<Fault> readEntry(const Json& entry, LevelInfo& out) {
    if (!entry.is_object())
        return Fault{"", "is not an object"};
    const auto level = intField(entry, "level");
    if (!level || *level < 1)
        return Fault{"level", "is not a level number"};
    out.level = *level;
    const auto place = entry.find("place");
    if (place == entry.end() || !place->is_string() ||
        !LevelRegistry::isKnownPlace(place->get<std::string>()))
        return Fault{"place", "is not a known place"};
    out.place = place->get<std::string>();
    const auto music = entry.find("music");
    // Music is the one lenient field: a missing or non-string value falls back to "level", while
    // any other unknown string is refused below.
    out.music = music != entry.end() && music->is_string() ? music->get<std::string>() : "level";
    if (out.music != "level" && out.music != "boss")
        return Fault{"music", "is neither \"level\" nor \"boss\""};
    const auto delay = floatField(entry, "spawnDelay");
    if (!delay || *delay < 0.0f)
        return Fault{"spawnDelay", "is not a number of seconds"};
    out.spawnDelay = *delay;
    if (auto fault = readWaves(entry, out))
        return fault;
    const auto boss = entry.contains("boss") ? kindField(entry["boss"]) : std::nullopt;
    if (!boss)
        return Fault{"boss", "is not a monster kind"};
    out.boss = *boss;
    const auto totalBos = intField(entry, "totalBos");
    if (!totalBos || *totalBos < 0)
        return Fault{"totalBos", "is not a whole number of 0 or more"};
    out.totalBos = *totalBos;
    // Pairs each key with the address of its field, so one loop body reads all three flags. None
    // has a default here: leaving out "car" refuses the entry.
    for (auto [key, field] : {std::pair{"bosAtFinal", &out.bosAtFinal}, std::pair{"ready", &out.ready},
                              std::pair{"car", &out.car}}) {
        const auto value = boolField(entry, key);
        if (!value)
            return Fault{key, "is not true or false"};
        *field = *value;
    }
    return std::nullopt;
}

} // namespace

// The function-local static is built once, on the first call, even if threads race to it. When the
// text cannot be loaded the registry stays empty and every find returns nullptr.
const LevelRegistry& LevelRegistry::get() {
    static const LevelRegistry registry = [] {
        LevelRegistry r;
        if (auto text = platform::Resources::loadText("levels"))
            r.load(*text, "levels.json");
        return r;
    }();
    return registry;
}

void LevelRegistry::load(std::string_view text, std::string_view file) {
    // Cleared before parsing, so text that fails to parse leaves no levels rather than the
    // previous ones.
    m_levels.clear();
    const auto tree = platform::parseJson(text);
    const Json* rows = tree && tree->is_object() && tree->contains("levels") ? &(*tree)["levels"] : nullptr;
    if (!rows || !rows->is_array()) {
        platform::log::error("{}: no \"levels\" list; the game has no levels", file);
        return;
    }
    for (std::size_t i = 0; i < rows->size(); ++i) {
        LevelInfo info;
        if (auto fault = readEntry((*rows)[i], info)) {
            platform::log::error("{}: levels[{}]{}{} {}; the entry is skipped", file, i,
                                 fault->key.empty() ? "" : ".", fault->key, fault->what);
            continue;
        }
        // The first accepted entry keeps the number. A refused entry does not claim it: if the
        // first level 3 is faulty, a later sound level 3 still loads.
        if (find(info.level)) {
            platform::log::error("{}: levels[{}].level {} is listed twice; the entry is skipped", file, i,
                                 info.level);
            continue;
        }
        m_levels.push_back(std::move(info));
    }
}

// The pointer refers into m_levels, so a later load on the same registry invalidates it.
const LevelInfo* LevelRegistry::find(int level) const {
    for (const LevelInfo& l : m_levels)
        if (l.level == level)
            return &l;
    return nullptr;
}

// The theme table is the only list of places, so a theme added there is accepted here without
// further change.
bool LevelRegistry::isKnownPlace(std::string_view place) {
    return art::findTheme(place) != nullptr;
}

} // namespace game
