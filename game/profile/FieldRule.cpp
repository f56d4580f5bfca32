/*
 * Checks JSON fields against rules of type and range, and mends broken ones from a seed tree. The
 * json readers accept or refuse one value, the field functions look it up by key first, and
 * isValidField puts the same readers behind a rule. repairEntries walks a table, finds the seed
 * counterpart of an invalid element, lets repairFields copy in what is wrong and drops what cannot
 * be mended. The number helpers near the end stand apart from this path.
 */
#include "game/profile/FieldRule.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace game {

using platform::Json;

namespace {
constexpr double kIntMin = static_cast<double>(std::numeric_limits<int>::min());
constexpr double kIntMax = static_cast<double>(std::numeric_limits<int>::max());

// A null pointer stands for a missing key as well as for a value that is no object, so callers
// need a single test.
const Json* member(const Json& object, const char* key) {
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}
} // namespace

std::optional<int> jsonInt(const Json& value) {
    // Unsigned numbers also answer true to is_number_integer, so they are taken first: a value
    // above the int64_t range would not survive the signed read below.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        return static_cast<int>(u);
    }
    if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(i);
    }
    if (value.is_number_float()) {
        // A fraction is cut toward zero, as every integer conversion of the game does.
        const double cut = std::trunc(value.get<double>());
        // The range is tested before the cast, because casting a double that does not fit an int
        // is undefined. 2147483647.9 has been cut to 2147483647 and is accepted; 2147483648.0 is
        // refused.
        if (!std::isfinite(cut) || cut < kIntMin || cut > kIntMax)
            return std::nullopt;
        return static_cast<int>(cut);
    }
    return std::nullopt;
}

std::optional<double> jsonDouble(const Json& value) {
    if (!value.is_number())
        return std::nullopt;
    const double d = value.get<double>();
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<float> jsonFloat(const Json& value) {
    const std::optional<double> d = jsonDouble(value);
    // 1e39 is a finite double but too large for a float, so it is refused before the cast.
    if (!d || std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*d);
}

std::optional<bool> jsonBool(const Json& value) {
    if (!value.is_boolean())
        return std::nullopt;
    return value.get<bool>();
}

namespace {
// A missing key and an unusable value both come back as nothing; callers cannot tell them apart.
template <class T>
std::optional<T> field(const Json& object, const char* key, std::optional<T> (*read)(const Json&)) {
    const Json* v = member(object, key);
    return v ? read(*v) : std::nullopt;
}
} // namespace

std::optional<int> intField(const Json& object, const char* key) {
    return field(object, key, jsonInt);
}
std::optional<float> floatField(const Json& object, const char* key) {
    return field(object, key, jsonFloat);
}
std::optional<double> doubleField(const Json& object, const char* key) {
    return field(object, key, jsonDouble);
}
std::optional<bool> boolField(const Json& object, const char* key) {
    return field(object, key, jsonBool);
}

std::optional<std::string_view> nameField(const Json& object) {
    const Json* v = member(object, "name");
    if (!v || !v->is_string())
        return std::nullopt;
    // The view points into the string held by the object, so it must not outlive that string or a
    // change to it.
    return std::string_view(v->get_ref<const std::string&>());
}

namespace {
// An empty value fails even under none, so the type is enforced without a bound. Zero passes
// nonNegative and fails positive.
template <class T> bool withinBound(std::optional<T> value, FieldBound bound) {
    if (!value)
        return false;
    switch (bound) {
    case FieldBound::none:
        return true;
    case FieldBound::nonNegative:
        return *value >= T{0};
    case FieldBound::positive:
        return *value > T{0};
    }
    return false;
}
} // namespace

bool isValidField(const Json& object, const char* key, FieldKind kind, FieldBound bound) {
    const Json* v = member(object, key);
    if (!v)
        return false;
    switch (kind) {
    case FieldKind::integer:
        return withinBound(jsonInt(*v), bound);
    case FieldKind::real32:
        return withinBound(jsonFloat(*v), bound);
    case FieldKind::real64:
        return withinBound(jsonDouble(*v), bound);
    // The bound plays no part for booleans and texts.
    case FieldKind::boolean:
        return v->is_boolean();
    case FieldKind::text:
        return v->is_string();
    }
    return false;
}

bool hasValidFields(const Json& object, const FieldChecks& fields) {
    if (!object.is_object())
        return false;
    for (const FieldCheck& field : fields)
        if (!isValidField(object, field.key, field.kind, field.bound))
            return false;
    return true;
}

// Replaces only the invalid fields and leaves valid ones as the player had them. A field the seed
// cannot supply makes the result false, but the loop goes on, so the remaining fields are still
// mended.
bool repairFields(Json& object, const Json& seed, const FieldChecks& fields,
                  std::vector<std::string>& replaced) {
    if (!object.is_object())
        return false;
    bool complete = true;
    for (const FieldCheck& field : fields) {
        if (isValidField(object, field.key, field.kind, field.bound))
            continue;
        if (!isValidField(seed, field.key, field.kind, field.bound)) {
            complete = false;
            continue;
        }
        // The check above has proved that the seed holds this key, so at cannot throw here.
        object[field.key] = seed.at(field.key);
        replaced.emplace_back(field.key);
    }
    return complete;
}

const Json* entryNamed(const Json& table, std::string_view name) {
    if (!table.is_array())
        return nullptr;
    // The first match wins when names repeat. An entry without a name gives an empty optional,
    // which equals no name.
    for (const Json& e : table)
        if (nameField(e) == name)
            return &e;
    return nullptr;
}

Json* entryNamed(Json& table, std::string_view name) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting the const away is allowed because the table came in as non-const.
    return const_cast<Json*>(entryNamed(std::as_const(table), name));
}

namespace {
// The seed entry a table element is completed from, and the label it has in the log.
const Json* counterpart(const Json& entry, std::size_t index, const Json& seed, EntryMatch match,
                        std::string& label) {
    if (match == EntryMatch::byPosition) {
        label = '#';
        // Labels count from 1, so index 0 is logged as "#1".
        label += std::to_string(index + 1);
        return seed.is_array() && index < seed.size() ? &seed[index] : nullptr;
    }
    const std::optional<std::string_view> name = nameField(entry);
    // Without a name there is nothing to match on, so the entry counts as unusable.
    if (!name)
        return nullptr;
    label = std::string(*name);
    return entryNamed(seed, *name);
}

// Completes one element from its seed counterpart; false when it stays unusable.
bool repairEntry(Json& entry, std::size_t index, const Json& seed, const FieldChecks& fields,
                 EntryMatch match, EntriesRepair& report) {
    if (hasValidFields(entry, fields))
        return true;
    std::string label;
    const Json* seedEntry = counterpart(entry, index, seed, match, label);
    // The seed entry has to pass every check itself, so whatever is copied from it is valid.
    if (!seedEntry || !hasValidFields(*seedEntry, fields))
        return false;
    // Only matching by position gets here with something that is no object, since such an element
    // has no name to be matched by.
    if (!entry.is_object()) {
        entry = *seedEntry;
        report.replaced.push_back(label);
        return true;
    }
    std::vector<std::string> keys;
    const bool complete = repairFields(entry, *seedEntry, fields, keys);
    for (const std::string& key : keys)
        report.replaced.push_back(label + "." + key);
    return complete;
}
} // namespace

EntriesRepair repairEntries(Json& tree, const Json& seed, const FieldChecks& fields, EntryMatch match) {
    EntriesRepair report;
    if (!tree.is_array())
        return report;
    Json kept = Json::array();
    for (std::size_t i = 0; i < tree.size(); ++i) {
        if (repairEntry(tree[i], i, seed, fields, match, report)) {
            kept.push_back(std::move(tree[i]));
            continue;
        }
        if (match == EntryMatch::byPosition) {
            // Position is the identity here, so closing a gap would shift later entries onto the
            // wrong seed counterparts. The tail is cut instead: with 10 entries and the one at
            // index 6 unusable, 4 are dropped.
            report.dropped += static_cast<int>(tree.size() - i);
            break;
        }
        ++report.dropped;
    }
    tree = std::move(kept);
    return report;
}

std::string EntriesRepair::describe() const {
    std::string line;
    // Puts the separator before every clause but the first, so a line with one clause has no stray
    // "; ".
    const auto clause = [&](const std::string& text) {
        if (!line.empty())
            line += "; ";
        line += text;
    };
    if (!replaced.empty())
        clause("took " + joinKeys(replaced) + " from the seed");
    if (dropped > 0)
        clause("dropped " + std::to_string(dropped) + " unusable entr" + (dropped == 1 ? "y" : "ies"));
    return line;
}

Json floatToJson(float value) {
    char text[32];
    // Goes through the shortest decimal text that identifies the float. 0.1f widened directly
    // would be stored as 0.10000000149011612; by way of the text "0.1" it becomes the double 0.1.
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = static_cast<double>(value);
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

// 1.237 becomes 123.7, then 124, then 1.24. The tie 0.125 becomes 12.5, then 12, then 0.12.
double roundToCents(double value) {
    // nearbyint rounds in the default mode, to nearest with ties to even.
    return std::nearbyint(value * 100.0) / 100.0;
}

int saturatingAdd(int a, int b) {
    // The sum is formed in 64 bits, where two ints cannot overflow: 2147483647 + 1 is seen as too
    // large and held at 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

std::string joinKeys(const std::vector<std::string>& keys) {
    std::string line;
    for (const std::string& key : keys) {
        if (!line.empty())
            line += ", ";
        line += key;
    }
    return line;
}

} // namespace game
