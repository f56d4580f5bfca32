// JSON through nlohmann: ordered_json keeps the order of keys (and unknown keys) across rewrites.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using Json = nlohmann::ordered_json;

/// Deepest nesting of arrays and objects a parsed text may have. Every file the game reads is
/// shallow; a deeper one is damaged or hostile, and refusing it up front keeps the recursive
/// parts of the library (copies, comparisons, dump) on bounded depth.
inline constexpr int kMaxJsonDepth = 32;

/// Whether no array or object in `text` is nested deeper than `limit`. One pass, no recursion;
/// brackets inside strings do not count.
bool jsonDepthWithin(std::string_view text, int limit);

/// Parses without exceptions; nothing when the text is not JSON or nests deeper than
/// kMaxJsonDepth. `why`, when given, says which.
std::optional<Json> parseJson(std::string_view text, std::string* why = nullptr);

} // namespace platform
