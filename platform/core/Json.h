// JSON through nlohmann: ordered_json keeps the order of keys (and unknown keys) across rewrites.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace platform {

using Json = nlohmann::ordered_json;

/// Parses without exceptions; nothing when the text is not JSON.
inline std::optional<Json> parseJson(std::string_view text) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    return j;
}

} // namespace platform
