/*
 * Keeps one process-wide JSON tree and looks values up in it by path. A load first empties the
 * tree and fills it only once every check has passed, so after a failure the getters answer with
 * their defaults. The typed getters go through find, check the JSON type and warn when they fall
 * back. Nothing here locks, so loads and reads must not overlap across threads, and a pointer from
 * find into the old tree dies when the tree is replaced.
 */
#include "platform/core/Config.h"

#include "platform/core/Log.h"
#include "platform/core/Storage.h"

#include <limits>
#include <spdlog/fmt/fmt.h>

namespace platform {

namespace {

struct ConfigState {
    Json tree = Json::object();
    std::filesystem::path file;
    bool loaded = false;
};

// A local static is built on first use, so other static initializers may call Config.
ConfigState& state() {
    static ConfigState s;
    return s;
}

std::string describe(const std::filesystem::path& file) {
    return file.empty() ? "(no file)" : file.string();
}

void logMissing(std::string_view path, std::string_view what) {
    log::warn("configuration {}: \"{}\" is missing; using the default {}", describe(Config::file()), path,
              what);
}

void logBadType(std::string_view path, std::string_view expected, std::string_view what) {
    log::warn("configuration {}: \"{}\" is not {}; using the default {}", describe(Config::file()), path,
              expected, what);
}

} // namespace

bool Config::load(const std::filesystem::path& file, std::string& error) {
    ConfigState& s = state();
    s.file = file;
    // Set before the checks: a failed load counts too, so loadIfNeeded does not try the file a
    // second time.
    s.loaded = true;
    s.tree = Json::object();
    const std::string name = file.string();
    if (!Storage::exists(file)) {
        error = fmt::format("configuration file {} does not exist", name);
        return false;
    }
    const auto text = Storage::readText(file);
    if (!text) {
        error = fmt::format("configuration file {} cannot be read", name);
        return false;
    }
    // Gives a blank file its own message; the parser would only call it invalid JSON.
    if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
        error = fmt::format("configuration file {} is empty", name);
        return false;
    }
    std::string why;
    auto parsed = parseJson(*text, &why);
    if (!parsed) {
        error = fmt::format("configuration file {} cannot be used: {}", name, why);
        return false;
    }
    // A text such as [1, 2] or 5 is valid JSON but has no keys to look up.
    if (!parsed->is_object()) {
        error = fmt::format("configuration file {} is not a JSON object", name);
        return false;
    }
    s.tree = std::move(*parsed);
    log::debug("configuration loaded from {}", name);
    return true;
}

bool Config::load(const std::filesystem::path& file) {
    std::string error;
    const bool ok = load(file, error);
    if (!ok)
        log::error("{}", error);
    return ok;
}

void Config::loadIfNeeded(const std::filesystem::path& file) {
    if (!state().loaded)
        load(file);
}

bool Config::loaded() {
    return state().loaded;
}
const std::filesystem::path& Config::file() {
    return state().file;
}

void Config::set(Json tree) {
    ConfigState& s = state();
    // Anything but an object becomes an empty one, which keeps the root an object as load does.
    s.tree = tree.is_object() ? std::move(tree) : Json::object();
    s.file = "(test configuration)";
    s.loaded = true;
}

void Config::reset() {
    state() = ConfigState{};
}

const Json& Config::tree() {
    return state().tree;
}

// Walks down one key per turn: stores/CoinManager/encrypted looks up stores, then CoinManager
// inside it, then encrypted. An empty path gives the whole tree. Array elements cannot be reached,
// since each step needs an object.
const Json* Config::find(std::string_view path) {
    const Json* node = &state().tree;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view key = path.substr(0, slash);
        // With no slash left the rest must be set empty by hand: npos + 1 wraps to 0, so substr
        // would give the same key again and the loop would not end.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Skips leading, doubled and trailing slashes: /a//b/ finds the same value as a/b.
        if (key.empty())
            continue;
        if (!node->is_object())
            return nullptr;
        const auto it = node->find(key);
        if (it == node->end())
            return nullptr;
        node = &*it;
    }
    return node;
}

bool Config::getBool(std::string_view path, bool defaultValue) {
    const Json* v = find(path);
    const char* what = defaultValue ? "true" : "false";
    if (!v) {
        logMissing(path, what);
        return defaultValue;
    }
    if (!v->is_boolean()) {
        logBadType(path, "true or false", what);
        return defaultValue;
    }
    return v->get<bool>();
}

int Config::getInt(std::string_view path, int defaultValue) {
    const Json* v = find(path);
    const std::string what = std::to_string(defaultValue);
    if (!v) {
        logMissing(path, what);
        return defaultValue;
    }
    // Compared at 64 bits before narrowing: 3000000000 is an integer but passes neither range
    // test, so the default is returned. 3.0 is held as a float and is refused as well.
    const bool fits = (v->is_number_integer() && v->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                       v->get<std::int64_t>() <= std::numeric_limits<int>::max()) ||
                      (v->is_number_unsigned() && v->get<std::uint64_t>() <= std::numeric_limits<int>::max());
    if (!fits) {
        logBadType(path, "a whole number", what);
        return defaultValue;
    }
    return static_cast<int>(v->get<std::int64_t>());
}

double Config::getNumber(std::string_view path, double defaultValue) {
    const Json* v = find(path);
    const std::string what = std::to_string(defaultValue);
    if (!v) {
        logMissing(path, what);
        return defaultValue;
    }
    // Integers count as numbers here, so 3 gives 3.0.
    if (!v->is_number()) {
        logBadType(path, "a number", what);
        return defaultValue;
    }
    return v->get<double>();
}

std::string Config::getString(std::string_view path, std::string_view defaultValue) {
    const Json* v = find(path);
    const std::string what = fmt::format("\"{}\"", defaultValue);
    if (!v) {
        logMissing(path, what);
        return std::string(defaultValue);
    }
    if (!v->is_string()) {
        logBadType(path, "a string", what);
        return std::string(defaultValue);
    }
    return v->get<std::string>();
}

std::optional<std::string> Config::requireString(std::string_view path) {
    const Json* v = find(path);
    if (!v || !v->is_string()) {
        log::error("configuration {}: \"{}\" is {}", describe(file()), path, v ? "not a string" : "missing");
        return std::nullopt;
    }
    return v->get<std::string>();
}

} // namespace platform
