// Typed reading of the keys of a profile record, and the repair of a record from its seed.
//
// The profile files are hand-editable JSON, so every key is read by the same rules: an integer
// key takes an integer, or a fraction cut toward zero; a real key takes any number; a boolean key
// takes only true or false. A value that does not fit its 32-bit field (or is not a number at
// all) counts as wrong, like a missing key. A wrong key is taken over from the seed record of the
// same name, so one bad value never costs the player the rest of the file.
#pragma once

#include "platform/core/Json.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class FieldKind { integer, real32, real64, boolean, text };

struct FieldSpec {
    const char* key;
    FieldKind kind;
};

std::optional<int> jsonInt(const platform::Json& value);
std::optional<float> jsonFloat(const platform::Json& value);
std::optional<double> jsonDouble(const platform::Json& value);
std::optional<bool> jsonBool(const platform::Json& value);

/// `object[key]` as an integer / float / double / boolean, or nothing when missing or wrong.
std::optional<int> intField(const platform::Json& object, const char* key);
std::optional<float> floatField(const platform::Json& object, const char* key);
std::optional<double> doubleField(const platform::Json& object, const char* key);
std::optional<bool> boolField(const platform::Json& object, const char* key);
/// The value of `object["name"]`, or nothing when it is not text.
std::optional<std::string_view> nameField(const platform::Json& object);

bool isValidField(const platform::Json& object, const FieldSpec& field);
/// True when `object` is a JSON object whose every field reads by its kind.
bool hasValidFields(const platform::Json& object, std::span<const FieldSpec> fields);

/// Replaces every missing or wrong field of `object` with the seed's value. Adds the keys it
/// replaced to `replaced`; false when the seed has no valid value for one of them (that field
/// stays wrong).
bool repairFields(platform::Json& object, const platform::Json& seed, std::span<const FieldSpec> fields,
                  std::vector<std::string>& replaced);

/// What repairEntries changed in a table of named entries.
struct EntriesRepair {
    std::vector<std::string> replaced; // "<entry name>.<key>"
    std::vector<std::string> added;    // names of entries appended from the seed
    int dropped = 0;                   // elements that could not be made usable
    bool changed() const { return !replaced.empty() || !added.empty() || dropped > 0; }
    /// One clause for the log: "took grenade.damage from the seed; added shield from the seed".
    std::string describe() const;
};

/// Makes the array `tree` a table of usable entries (objects with a text "name" whose `fields` all
/// read by their kind): broken fields are taken from the seed entry of the same name, seed entries
/// the table lacks are appended, and elements that cannot be made usable are dropped. The caller
/// keeps the original file aside before it writes the result. A `seed` that is not an array only
/// lets it drop.
EntriesRepair repairEntries(platform::Json& tree, const platform::Json& seed,
                            std::span<const FieldSpec> fields);

/// A float as the JSON number with the shortest decimal text that reads back as the same float,
/// so 0.1f is written as 0.1 rather than 0.10000000149011612.
platform::Json floatToJson(float value);

/// Rounds to two decimal places in double precision; a value exactly halfway goes to the even
/// digit (7.8125 becomes 7.81).
double roundToCents(double value);

/// a + b in 32-bit integers, held at the limits instead of overflowing.
int saturatingAdd(int a, int b);

/// One line naming a list of keys, for the log: "XP, level".
std::string joinKeys(const std::vector<std::string>& keys);

} // namespace game
