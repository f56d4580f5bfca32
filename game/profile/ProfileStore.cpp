/*
 * Brings a profile store to life and mends a readable file whose values are partly broken.
 * Creation settles the path, then the instance claim, and only a store that wins the claim goes on
 * to its own reading. The two readers share one course: load a tree of the wanted shape, check it
 * against the field rules, take replacements from the parsed seed, and hand a changed tree to
 * saveRepaired. The caller gets the repaired tree even when saving fails, so disk trouble does not
 * stop the run.
 */
#include "game/profile/ProfileStore.h"

#include "platform/core/Log.h"
#include "platform/core/Storage.h"
#include "platform/engine/SceneObject.h"

#include <string>
#include <vector>

namespace game {

namespace log = platform::log;
using platform::Json;

void ProfileStore::awake() {
    resolvePath();
    if (!claimInstance()) {
        platform::SceneObject::destroy(&object());
        return;
    }
    object().dontDestroyOnLoad();
    readAtCreation();
}

const Json& ProfileStore::seedTree() {
    if (!m_seedTree) {
        const std::optional<std::string> text = seedText();
        // A missing or unparsable seed is stored as null JSON, so the optional is filled either
        // way and seedText is asked only once.
        m_seedTree = text ? platform::parseJson(*text).value_or(Json()) : Json();
    }
    return *m_seedTree;
}

std::optional<Json> ProfileStore::readTable(const FieldChecks& fields, EntryMatch match) {
    std::optional<Json> tree = readJson([](const Json& t) { return t.is_array(); });
    if (!tree) {
        log::error("{} is unavailable: the file and its seed cannot be read", persistentFilePath);
        return std::nullopt;
    }
    const EntriesRepair repair = repairEntries(*tree, seedTree(), fields, match);
    if (repair.changed())
        saveRepaired(*tree, repair.describe());
    return tree;
}

std::optional<Json> ProfileStore::readObject(const FieldChecks& fields) {
    std::optional<Json> tree = readJson([](const Json& t) { return t.is_object(); });
    if (!tree) {
        log::error("{} is unavailable: the file and its seed cannot be read", persistentFilePath);
        return std::nullopt;
    }
    // A sound file returns here before seedTree is called, so the seed is parsed only when
    // something needs replacing.
    if (hasValidFields(*tree, fields))
        return tree;
    std::vector<std::string> replaced;
    if (!repairFields(*tree, seedTree(), fields, replaced)) {
        log::error("{} is unavailable: it lacks keys that its seed cannot supply", persistentFilePath);
        return std::nullopt;
    }
    saveRepaired(*tree, "took " + joinKeys(replaced) + " from the seed");
    return tree;
}

void ProfileStore::saveRepaired(const Json& tree, std::string_view what) {
    // The copy comes first and the replacement is atomic, so a kill at any point leaves the
    // player's file whole, either in place or beside it.
    const auto kept = platform::Storage::keepAside(persistentFilePath);
    if (!kept) {
        log::error("profile file {} had broken values ({}) and cannot be kept aside; it is left as it is "
                   "and the repaired data is used for this run",
                   persistentFilePath, what);
        return;
    }
    // A failed write changes only the log message; the tree the caller holds is already repaired.
    const bool written = writeJson(tree, prettyPrinted());
    log::error("profile file {} had broken values: {}; kept the original as {}{}", persistentFilePath, what,
               kept->string(), written ? "" : ", but the repaired file could not be written");
}

} // namespace game
