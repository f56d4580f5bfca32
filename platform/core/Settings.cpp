#include "platform/core/Settings.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Storage.h"

namespace platform {

namespace {
constexpr const char* kFileName = "settings.json";
} // namespace

std::map<std::string, int>& Settings::values() {
    static std::map<std::string, int> store;
    return store;
}

void Settings::load() {
    auto& store = values();
    store.clear();
    const auto path = Storage::dataPath(kFileName);
    if (!Storage::exists(path))
        return;
    const auto text = Storage::readText(path);
    const auto json = text ? parseJson(*text) : std::nullopt;
    if (!json || !json->is_object()) {
        const auto kept = Storage::keepAside(path);
        log::error("settings file {} is damaged; kept it as {} and started with default settings",
                   path.string(), kept ? kept->string() : std::string("(could not rename)"));
        return;
    }
    for (const auto& [key, value] : json->items()) {
        if (value.is_number_integer()) {
            store[key] = value.get<int>();
        } else {
            log::warn("setting \"{}\" in {} is not an integer; ignored", key, path.string());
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
    save();
}

bool Settings::hasKey(const std::string& key) {
    return values().contains(key);
}

void Settings::deleteKey(const std::string& key) {
    if (values().erase(key) > 0)
        save();
}

void Settings::reset() {
    values().clear();
}

void Settings::save() {
    Json json = Json::object();
    for (const auto& [key, value] : values())
        json[key] = value;
    Storage::writeTextAtomic(Storage::dataPath(kFileName), json.dump(2));
}

} // namespace platform
