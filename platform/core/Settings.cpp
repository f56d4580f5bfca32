#include "platform/core/Settings.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Storage.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace platform {

namespace {
constexpr const char* kFileName = "settings.json";
constexpr std::size_t kRoomForKeys = 64;
constexpr std::size_t kLongestKey = 64; // longer keys still work; their first save allocates

// A JSON integer that fits an int; 4294967297 is refused, not wrapped to 1.
std::optional<int> intValue(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                   ? std::optional(static_cast<int>(u))
                   : std::nullopt;
    }
    if (!value.is_number_integer())
        return std::nullopt;
    const auto i = value.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(i);
}

/// The settings file of the current data directory, its paths worked out again only when the
/// data directory changes.
AtomicFile& settingsFile() {
    static AtomicFile file;
    static std::filesystem::path builtFor;
    if (builtFor.empty() || builtFor != Storage::dataDir()) {
        builtFor = Storage::dataDir();
        file.setPath(Storage::dataPath(kFileName));
    }
    return file;
}

/// A key as the JSON writer escapes it, from a string node that keeps its capacity.
void appendKey(AtomicFile& file, std::string_view key) {
    static Json node = [] {
        Json n = std::string();
        n.get_ref<std::string&>().reserve(kLongestKey);
        return n;
    }();
    node.get_ref<std::string&>().assign(key);
    file.appendJson(node);
}
} // namespace

Settings::Values& Settings::values() {
    static Values store = [] {
        Values v;
        v.reserve(kRoomForKeys);
        return v;
    }();
    return store;
}

Settings::Values::iterator Settings::place(std::string_view key) {
    Values& store = values();
    return std::lower_bound(store.begin(), store.end(), key,
                            [](const auto& entry, std::string_view k) { return entry.first < k; });
}

void Settings::load() {
    auto& store = values();
    store.clear();
    ++s_revision;
    const auto path = Storage::dataPath(kFileName);
    if (!Storage::exists(path))
        return;
    const auto text = Storage::readText(path);
    std::string why = "it cannot be read";
    const auto json = text ? parseJson(*text, &why) : std::nullopt;
    if (!json || !json->is_object()) {
        const auto kept = Storage::keepAside(path);
        log::error("settings file {} is damaged ({}); kept it as {} and started with default settings",
                   path.string(), json ? "it is not a JSON object" : why,
                   kept ? kept->string() : std::string("(could not keep it)"));
        // Replaced only once a copy is safe, so the damaged file is never lost.
        if (kept)
            save();
        return;
    }
    for (const auto& [key, value] : json->items()) {
        if (const auto number = intValue(value)) {
            const auto it = place(key);
            if (it != store.end() && it->first == key)
                it->second = *number;
            else
                store.emplace(it, key, *number);
        } else {
            log::warn("setting \"{}\" in {} is not a whole number from {} to {}; ignored", key, path.string(),
                      std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        }
    }
}

int Settings::getInt(std::string_view key, int defaultValue) {
    const auto it = place(key);
    return it == values().end() || it->first != key ? defaultValue : it->second;
}

void Settings::setInt(std::string_view key, int value) {
    auto& store = values();
    const auto it = place(key);
    if (it != store.end() && it->first == key) {
        if (it->second == value)
            return;
        it->second = value;
    } else {
        store.emplace(it, key, value);
    }
    ++s_revision;
    save();
}

bool Settings::hasKey(std::string_view key) {
    const auto it = place(key);
    return it != values().end() && it->first == key;
}

void Settings::deleteKey(std::string_view key) {
    const auto it = place(key);
    if (it != values().end() && it->first == key) {
        values().erase(it);
        ++s_revision;
        save();
    }
}

void Settings::reset() {
    values().clear();
    ++s_revision;
}

// The text an object of the settings dumped with an indent of two gives, built piece by piece in
// a kept buffer so that a save allocates nothing.
void Settings::save() {
    AtomicFile& file = settingsFile();
    std::string& text = file.buffer();
    text.clear();
    const Values& store = values();
    if (store.empty()) {
        text += "{}";
    } else {
        text += "{\n";
        for (std::size_t i = 0; i < store.size(); ++i) {
            text += "  ";
            appendKey(file, store[i].first);
            text += ": ";
            char number[16];
            const auto written = std::to_chars(number, number + sizeof number, store[i].second);
            text.append(number, written.ptr);
            text += i + 1 < store.size() ? ",\n" : "\n";
        }
        text += '}';
    }
    file.write(text);
}

} // namespace platform
