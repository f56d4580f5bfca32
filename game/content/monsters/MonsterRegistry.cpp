/*
 * Turns the JSON monster table into one row per monster kind and registers a template for each
 * kind. Text passes from load to loadText, where rowProblem must accept an entry before readRow
 * converts it; the row is then filed by its kind, and fillStandIns covers the kinds left over. The
 * table and its loaded flag are shared by all callers, and row and rows load on first use, so no
 * set-up call is needed. Each registered template joins a family's builder to the row of its kind.
 */
#include "game/content/monsters/MonsterRegistry.h"

#include "game/content/art/Figures.h"
#include "game/content/monsters/MonsterBuilders.h"
#include "game/profile/FieldRule.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

#include <charconv>

namespace game {

using platform::Json;

namespace {

// Required keys. rowProblem checks these before anything else, which is what lets its later tests
// and readRow dereference the parsed values directly; a key that readRow reads without a contains
// test has to be listed here with the matching kind.
const FieldCheck kRowFields[] = {
    {"kind", FieldKind::text},          {"family", FieldKind::text},
    {"xp", FieldKind::integer},         {"health", FieldKind::integer},
    {"speed", FieldKind::real32},       {"attackPower", FieldKind::integer},
    {"attackRange", FieldKind::real32}, {"attackRate", FieldKind::real32},
    {"figure", FieldKind::text},        {"tint", FieldKind::text},
    {"scale", FieldKind::real32},       {"boss", FieldKind::boolean},
    {"jointed", FieldKind::boolean},    {"attackTime", FieldKind::real32},
    {"slashDelay", FieldKind::real32},  {"slash", FieldKind::text},
};

// Optional: a row without them takes the family's defaults.
const FieldCheck kOptionalFields[] = {
    {"bullet", FieldKind::text},  {"windUp", FieldKind::real32}, {"volley", FieldKind::integer},
    {"dive", FieldKind::boolean}, {"hover", FieldKind::real32},  {"diveForce", FieldKind::real32},
    {"blast", FieldKind::real32}, {"jump", FieldKind::real32},
};

// The key must be present and hold a string. The view points into the JSON tree, so it lasts only
// as long as that tree.
std::string_view text(const Json& row, const char* key) {
    return row[key].get_ref<const std::string&>();
}

/// The first thing wrong with a row, as "key: why", or nothing when it reads.
std::optional<std::string> rowProblem(const Json& row) {
    // Has to come first, because the checks below look keys up in an object.
    if (!row.is_object())
        return std::string("the row is not an object");
    for (const FieldCheck& field : kRowFields)
        if (!isValidField(row, field.key, field.kind))
            return std::string("\"") + field.key + "\" is missing or of the wrong kind";
    if (!monsterByName(text(row, "kind")))
        return "\"kind\": no monster is called \"" + std::string(text(row, "kind")) + "\"";
    if (!art::hasFigure(text(row, "figure")))
        return "\"figure\": no figure art is called \"" + std::string(text(row, "figure")) + "\"";
    if (!parseHexColor(text(row, "tint")))
        return std::string("\"tint\": not a colour of the form #rrggbb");
    if (!parseSlash(text(row, "slash")))
        return std::string("\"slash\": not one of none, deathSlash, darkslash, sunSlash, frost");
    // An absent optional key is fine, but one of the wrong kind rejects the whole row instead of
    // falling back to the default.
    for (const FieldCheck& field : kOptionalFields)
        if (row.contains(field.key) && !isValidField(row, field.key, field.kind))
            return std::string("\"") + field.key + "\" is of the wrong kind";
    if (row.contains("bullet") && !parseBullet(text(row, "bullet")))
        return std::string("\"bullet\": not one of blackBrust, blackBrust2, fireBall, greenDust, arrow, "
                           "witchBullet, bounce, blackSmoke");
    // The contains test guards the dereference, since volley may be absent. A volley of 1 passes,
    // 0 is refused.
    if (row.contains("volley") && *intField(row, "volley") < 1)
        return std::string("\"volley\": must be at least 1");
    if (*intField(row, "health") <= 0)
        return std::string("\"health\": must be above 0");
    if (*floatField(row, "scale") <= 0.0f)
        return std::string("\"scale\": must be above 0");
    // The family's name is not checked here: a row with an unknown one is kept, and familyBuilder
    // gives it the walker.
    return std::nullopt;
}

// Call only after rowProblem has returned nothing for the same row: the optionals are dereferenced
// here without a test.
MonsterRow readRow(const Json& row) {
    MonsterRow r;
    r.kind = *monsterByName(text(row, "kind"));
    r.family = text(row, "family");
    r.xp = *intField(row, "xp");
    r.health = *intField(row, "health");
    r.speed = *floatField(row, "speed");
    r.attackPower = *intField(row, "attackPower");
    r.attackRange = *floatField(row, "attackRange");
    r.attackRate = *floatField(row, "attackRate");
    r.figure = text(row, "figure");
    r.tint = *parseHexColor(text(row, "tint"));
    r.scale = *floatField(row, "scale");
    r.boss = *boolField(row, "boss");
    r.jointed = *boolField(row, "jointed");
    r.attackTime = *floatField(row, "attackTime");
    r.slashDelay = *floatField(row, "slashDelay");
    r.slash = *parseSlash(text(row, "slash"));
    // Left empty when absent, and that matters: buildFlier shoots only if a bullet is set, while
    // addShots falls back to blackBrust.
    if (row.contains("bullet"))
        r.bullet = parseBullet(text(row, "bullet"));
    // Writes only when the key exists, so the default in MonsterRow survives otherwise.
    auto optionalFloat = [&](const char* key, float& into) {
        if (row.contains(key))
            into = *floatField(row, key);
    };
    optionalFloat("windUp", r.windUp);
    optionalFloat("hover", r.hover);
    optionalFloat("diveForce", r.diveForce);
    optionalFloat("blast", r.blast);
    optionalFloat("jump", r.jump);
    if (row.contains("volley"))
        r.volley = *intField(row, "volley");
    if (row.contains("dive"))
        r.dive = *boolField(row, "dive");
    return r;
}

} // namespace

// Takes exactly seven characters: "#ff8a3d" gives 0xff8a3d, while the short form "#f83" and a name
// without the hash give nothing.
std::optional<platform::Color> parseHexColor(std::string_view s) {
    if (s.size() != 7 || s[0] != '#')
        return std::nullopt;
    std::uint32_t rgb = 0;
    const auto [end, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), rgb, 16);
    // from_chars stops at the first character that is not a hex digit and still reports success:
    // "#12g456" would read as 0x12. Comparing end with the end of the text rejects it.
    if (ec != std::errc{} || end != s.data() + s.size())
        return std::nullopt;
    return platform::Color::hex(rgb);
}

// Names match exactly, case included. "none" is a valid answer, distinct from the empty result for
// an unknown name.
std::optional<MeleeAttack::AttackParticle> parseSlash(std::string_view name) {
    using P = MeleeAttack::AttackParticle;
    constexpr std::pair<std::string_view, P> kNames[] = {{"none", P::none},
                                                         {"deathSlash", P::deathSlash},
                                                         {"darkslash", P::darkslash},
                                                         {"sunSlash", P::sunSlash},
                                                         {"frost", P::frost}};
    for (const auto& [n, p] : kNames)
        if (n == name)
            return p;
    return std::nullopt;
}

// The names are repeated in rowProblem's message for "bullet"; a new one belongs in both places.
std::optional<RangeAttack::BulletType> parseBullet(std::string_view name) {
    using B = RangeAttack::BulletType;
    constexpr std::pair<std::string_view, B> kNames[] = {
        {"blackBrust", B::blackBrust}, {"blackBrust2", B::blackBrust2},
        {"fireBall", B::fireBall},     {"greenDust", B::greenDust},
        {"arrow", B::arrow},           {"witchBullet", B::witchBullet},
        {"bounce", B::bounce},         {"blackSmoke", B::blackSmoke}};
    for (const auto& [n, b] : kNames)
        if (n == name)
            return b;
    return std::nullopt;
}

// Indexed by the kind's numeric value. Being local to the function, the array is built on the
// first call, whatever the order in which other statics start.
std::array<MonsterRow, kMonsterKindCount>& MonsterRegistry::table() {
    static std::array<MonsterRow, kMonsterKindCount> rows{};
    return rows;
}

bool MonsterRegistry::load() {
    const std::string file = "assets/" + std::string(kFile) + ".json";
    const auto content = platform::Resources::loadText(kFile);
    if (!content) {
        platform::log::error("{}: cannot be read; every monster is a stand-in", file);
        // The empty braces mean no kind has a row, so the whole table is filled.
        fillStandIns({});
        s_loaded = true;
        return false;
    }
    return loadText(*content, file);
}

bool MonsterRegistry::loadText(std::string_view content, std::string_view file) {
    // Set before parsing, so that a failed parse also counts as loaded and row or rows will not
    // load again over this result.
    s_loaded = true;
    std::array<bool, kMonsterKindCount> have{};
    const auto tree = platform::parseJson(content);
    if (!tree || !tree->is_object() || !tree->contains("monsters") || !(*tree)["monsters"].is_array()) {
        platform::log::error("{}: not an object with a \"monsters\" array; every monster is a stand-in",
                             file);
        fillStandIns(have);
        return false;
    }
    const Json& rows = (*tree)["monsters"];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Json& row = rows[i];
        if (const auto problem = rowProblem(row)) {
            platform::log::warn("{}: monsters[{}]: {}; the row is skipped", file, i, *problem);
            continue;
        }
        MonsterRow r = readRow(row);
        const auto k = static_cast<std::size_t>(r.kind);
        // The first usable row of a kind wins. A rejected row never sets the flag, so a later good
        // one can still take the slot.
        if (have[k]) {
            platform::log::warn("{}: monsters[{}]: \"kind\": {} has a row already; the row is skipped", file,
                                i, monsterName(r.kind));
            continue;
        }
        // Position only matters for this warning: a kind of value 3 found at monsters[5] is
        // reported and still stored in slot 3.
        if (k != i)
            platform::log::warn("{}: monsters[{}]: \"kind\": {} belongs at {}; it is used all the same", file,
                                i, monsterName(r.kind), k);
        have[k] = true;
        table()[k] = std::move(r);
    }
    fillStandIns(have);
    return true;
}

// Expects have to describe the load in progress, since slots marked false are overwritten. Fields
// not set here keep MonsterRow's defaults.
void MonsterRegistry::fillStandIns(const std::array<bool, kMonsterKindCount>& have) {
    for (std::size_t k = 0; k < have.size(); ++k) {
        if (have[k])
            continue;
        MonsterRow r;
        r.kind = static_cast<MonstersName>(k);
        r.tint = platform::Color::hex(0xa0a0a0);
        r.standIn = true;
        platform::log::warn("assets/{}.json: {} has no usable row; it spawns as a stand-in", kFile,
                            monsterName(r.kind));
        table()[k] = std::move(r);
    }
}

const MonsterRow& MonsterRegistry::row(MonstersName kind) {
    // The result can be ignored, because load fills the table even when it fails.
    if (!s_loaded)
        load();
    return table()[static_cast<std::size_t>(kind)];
}

std::span<const MonsterRow, kMonsterKindCount> MonsterRegistry::rows() {
    if (!s_loaded)
        load();
    return table();
}

std::string MonsterRegistry::templatePath(MonstersName kind) {
    return std::string(kTemplatePrefix) + std::string(monsterName(kind));
}

void MonsterRegistry::registerTemplates() {
    for (const MonsterRow& r : rows()) {
        // Tells whether the family lacked a builder, which is separate from the row's own standIn
        // flag.
        bool standIn = false;
        const MonsterBuilder builder = familyBuilder(r.family, &standIn);
        if (standIn)
            platform::log::debug("{}: the {} family has no builder yet; it walks as a stand-in",
                                 monsterName(r.kind), r.family);
        const MonstersName kind = r.kind;
        // Captures the kind rather than the row, so a template built after a reload sees the new
        // numbers. The builder is fixed here, so a changed family needs registering again.
        platform::Resources::registerTemplate(
            templatePath(kind), [builder, kind] { return builder(MonsterRegistry::row(kind)); });
    }
}

} // namespace game
