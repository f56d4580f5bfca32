// Typed reading of the keys of a profile record, and the repair of a record from its seed.
//
// The profile files are hand-editable JSON, so every store reads every key by the same rules: an
// integer key takes an integer, or a fraction cut toward zero; a real key takes any number; a
// boolean key takes only true or false. A number that does not fit its 32-bit field is refused,
// never clamped: it counts as wrong, like a missing key, and is taken over from the seed with a
// log line, so one bad value never costs the player the rest of the file and never turns into a
// different number than the one written.
#pragma once

#include "platform/core/Json.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

/// The order matches FieldRule::Member, so a rule's kind follows from its member.
enum class FieldKind { text, boolean, integer, real32, real64 };

/// A bound a number key must keep to be sound: a price below 0 would pay the buyer, a divisor of
/// 0 fills a meter at once. A value past it counts as wrong and is taken over from the seed.
enum class FieldBound { none, nonNegative, positive };

/// One key of a record: its JSON name and the member it fills. An optional rule's key is read
/// when it is present and sound, and otherwise leaves the member at its default; it never makes
/// an entry wrong.
template <class Record> struct FieldRule {
    using Member =
        std::variant<std::string Record::*, bool Record::*, int Record::*, float Record::*, double Record::*>;
    const char* key;
    Member member;
    bool required = true;
    FieldBound bound = FieldBound::none;

    FieldKind kind() const { return static_cast<FieldKind>(member.index()); }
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

bool isValidField(const platform::Json& object, const char* key, FieldKind kind,
                  FieldBound bound = FieldBound::none);

/// A record's rules without their members: what validation and repair look at.
struct FieldCheck {
    const char* key;
    FieldKind kind;
    FieldBound bound = FieldBound::none;
};
using FieldChecks = std::vector<FieldCheck>;

/// The required keys of `rules`.
template <class Record> FieldChecks requiredFields(std::span<const FieldRule<Record>> rules) {
    FieldChecks checks;
    checks.reserve(rules.size());
    for (const auto& rule : rules)
        if (rule.required)
            checks.push_back({rule.key, rule.kind(), rule.bound});
    return checks;
}

/// True when `object` is a JSON object whose every checked key reads by its kind.
bool hasValidFields(const platform::Json& object, const FieldChecks& fields);

/// The record `object` holds; nothing when a required key is missing or wrong.
template <class Record>
std::optional<Record> readRecord(const platform::Json& object, std::span<const FieldRule<Record>> rules) {
    // The required keys checked in place, not through requiredFields: a record read in play (an
    // ability as a grenade starts) builds no list.
    if (!object.is_object())
        return std::nullopt;
    for (const auto& rule : rules)
        if (rule.required && !isValidField(object, rule.key, rule.kind(), rule.bound))
            return std::nullopt;
    Record record{};
    for (const auto& rule : rules) {
        const auto it = object.find(rule.key);
        if (it == object.end())
            continue;
        std::visit(
            [&](auto member) {
                using Value = std::remove_reference_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<Value, std::string>) {
                    // A record smaller than a string has no text member; without this, GCC 12
                    // warns of the never-taken write as out of bounds for such records.
                    if constexpr (sizeof(Record) >= sizeof(std::string))
                        if (it->is_string())
                            record.*member = it->template get<std::string>();
                } else if constexpr (std::is_same_v<Value, bool>) {
                    if (auto v = jsonBool(*it))
                        record.*member = *v;
                } else if constexpr (std::is_same_v<Value, int>) {
                    if (auto v = jsonInt(*it))
                        record.*member = *v;
                } else if constexpr (std::is_same_v<Value, float>) {
                    if (auto v = jsonFloat(*it))
                        record.*member = *v;
                } else if (auto v = jsonDouble(*it)) {
                    record.*member = *v;
                }
            },
            rule.member);
    }
    return record;
}

platform::Json floatToJson(float value);

/// The keys of `rules` in rule order, each from its member (floats by their shortest text).
template <class Record>
platform::Json writeRecord(const Record& record, std::span<const FieldRule<Record>> rules) {
    platform::Json object = platform::Json::object();
    for (const auto& rule : rules)
        std::visit(
            [&](auto member) {
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(record.*member)>, float>)
                    object[rule.key] = floatToJson(record.*member);
                else
                    object[rule.key] = record.*member;
            },
            rule.member);
    return object;
}

/// Makes `object` what writeRecord(record, rules) builds. When it already holds exactly the
/// rules' keys in their order (the tree a store wrote last time), the values are changed in place,
/// so writing the same record again allocates nothing; otherwise it is built afresh.
template <class Record>
void writeRecordInto(platform::Json& object, const Record& record, std::span<const FieldRule<Record>> rules) {
    bool sameKeys = object.is_object() && object.size() == rules.size();
    std::size_t index = 0;
    for (auto it = object.begin(); sameKeys && it != object.end(); ++it, ++index)
        sameKeys = it.key() == rules[index].key;
    if (!sameKeys) {
        object = writeRecord(record, rules);
        return;
    }
    auto it = object.begin();
    for (const auto& rule : rules) {
        platform::Json& value = it.value();
        std::visit(
            [&](auto member) {
                using Value = std::remove_cvref_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<Value, float>) {
                    value = floatToJson(record.*member);
                } else if constexpr (std::is_same_v<Value, std::string>) {
                    // The held string keeps its capacity.
                    if (auto* text = value.template get_ptr<std::string*>())
                        *text = record.*member;
                    else
                        value = record.*member;
                } else {
                    value = record.*member;
                }
            },
            rule.member);
        ++it;
    }
}

/// Replaces every missing or wrong field of `object` with the seed's value. Adds the keys it
/// replaced to `replaced`; false when the seed has no valid value for one of them (that field
/// stays wrong).
bool repairFields(platform::Json& object, const platform::Json& seed, const FieldChecks& fields,
                  std::vector<std::string>& replaced);

/// How an entry of a table finds its counterpart in the seed.
enum class EntryMatch {
    byName,     // the seed entry with the same "name" (abilities, weapons)
    byPosition, // the seed element at the same index (levels: element i is level i + 1)
};

/// What repairEntries changed in a table.
struct EntriesRepair {
    std::vector<std::string> replaced; // "<entry>.<key>"
    int dropped = 0;                   // elements that could not be made usable
    bool changed() const { return !replaced.empty() || dropped > 0; }
    /// One clause for the log: "took grenade.damage from the seed; dropped 1 unusable entry".
    std::string describe() const;
};

/// Makes the array `tree` a table of usable entries: broken fields are taken from the entry's
/// seed counterpart, and an element that cannot be made usable is dropped (by name) or ends the
/// table there (by position, so no later level moves to another number). Entries the seed holds
/// and the table lacks are not added: a name the player's file lacks simply reads as none. A
/// `seed` that is not an array only lets it drop.
EntriesRepair repairEntries(platform::Json& tree, const platform::Json& seed, const FieldChecks& fields,
                            EntryMatch match);

/// The first entry of the array `table` whose "name" is `name`; nullptr when there is none.
platform::Json* entryNamed(platform::Json& table, std::string_view name);
const platform::Json* entryNamed(const platform::Json& table, std::string_view name);

/// Rounds to two decimal places in double precision; a value exactly halfway goes to the even
/// digit (7.8125 becomes 7.81).
double roundToCents(double value);

/// a + b in 32-bit integers, held at the limits instead of overflowing.
int saturatingAdd(int a, int b);

/// One line naming a list of keys, for the log: "XP, level".
std::string joinKeys(const std::vector<std::string>& keys);

} // namespace game
