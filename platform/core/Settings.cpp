#include "platform/core/Settings.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Storage.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace platform {

namespace {
constexpr const char* kFileName = "settings.json";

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
} // namespace

std::map<std::string, int>& Settings::values() {
    static std::map<std::string, int> store;
    return store;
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
            store[key] = *number;
        } else {
            log::warn("setting \"{}\" in {} is not a whole number from {} to {}; ignored", key, path.string(),
                      std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        }
    }
}

int Settings::getInt(const std::string& key, int defaultValue) {
    const auto& store = values();
    const auto it = store.find(key);
    return it == store.end() ? defaultValue : it->second;
}

void Settings::setInt(const std::string& key, int value) {
    auto& store = values();
    const auto it = store.find(key);
    if (it != store.end() && it->second == value)
        return;
    store[key] = value;
    ++s_revision;
    save();
}

bool Settings::hasKey(const std::string& key) {
    return values().contains(key);
}

void Settings::deleteKey(const std::string& key) {
    if (values().erase(key) > 0) {
        ++s_revision;
        save();
    }
}

void Settings::reset() {
    values().clear();
    ++s_revision;
}

void Settings::save() {
    Json json = Json::object();
    for (const auto& [key, value] : values())
        json[key] = value;
    Storage::writeTextAtomic(Storage::dataPath(kFileName), json.dump(2));
}

} // namespace platform
