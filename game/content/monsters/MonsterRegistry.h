// The monster kinds as data: one row per kind of assets/monsters.json, in MonstersName order,
// with its stats, family, look and behaviour values. Each row becomes the object template
// "prefabs/monsters/<Kind>" that the enemy pool clones, built by its family's builder.
//
// Adding a kind is one row (plus a family builder only for a new way of moving). A row that does
// not read is logged with the file and key and skipped; a kind left without a row gets a
// stand-in (a grey zombie with default numbers), so every wave can still spawn it.
#pragma once

#include "game/enemies/MeleeAttack.h"
#include "game/enemies/RangeAttack.h"
#include "game/flow/MonstersName.h"
#include "platform/core/Math.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

struct MonsterRow {
    MonstersName kind = MonstersName::Zombie;
    std::string family = "walker";
    // Stats.
    int xp = 1;
    int health = 100;
    float speed = 1.0f;
    int attackPower = 1;
    float attackRange = 1.0f;
    float attackRate = 1.0f;
    // Look.
    std::string figure = "zombie";
    platform::Color tint = platform::Color::white();
    float scale = 1.0f;
    bool boss = false;
    bool jointed = false; // falls limp on its hinges when killed
    // Behaviour values.
    float attackTime = 0.5f; // seconds a melee strike lasts
    float slashDelay = 0.5f; // seconds from the start of a strike to its slash effect
    MeleeAttack::AttackParticle slash = MeleeAttack::AttackParticle::none;
    // Optional behaviour values, for the families that use them.
    std::optional<RangeAttack::BulletType> bullet; // what a ranged attack fires, if the kind shoots
    float windUp = 0.5f;     // seconds from the start of a ranged attack, a dive or a fuse to its act
    int volley = 1;          // shots per ranged attack, a little apart (bosses)
    bool dive = true;        // a flier dives at the player
    float hover = 3.0f;      // a flier's hover height over the ground
    float diveForce = 50.0f; // a dive's pull per unit of distance
    float blast = 1.6f;      // a runner's blast radius
    float jump = 6.0f;       // a hopper's take-off speed, or a bouncer's
    bool standIn = false;    // made up for a kind the file gave no usable row
};

class MonsterRegistry {
  public:
    static constexpr std::string_view kFile = "monsters";
    static constexpr std::string_view kTemplatePrefix = "prefabs/monsters/";

    /// Reads assets/monsters.json (logged problems) and fills every kind; false when the file
    /// could not be read at all (every kind is then a stand-in).
    static bool load();
    /// Reads rows from `text`; `file` names it in log lines.
    static bool loadText(std::string_view text, std::string_view file);
    /// The row of `kind`; load() runs first if nothing was loaded yet.
    static const MonsterRow& row(MonstersName kind);
    static std::span<const MonsterRow, kMonsterKindCount> rows();
    /// "prefabs/monsters/<Kind>".
    static std::string templatePath(MonstersName kind);
    /// Registers every kind's template through platform::Resources (loads first if needed).
    static void registerTemplates();

  private:
    static std::array<MonsterRow, kMonsterKindCount>& table();
    static void fillStandIns(const std::array<bool, kMonsterKindCount>& have);
    inline static bool s_loaded = false;
};

/// The colour of "#rrggbb", or nothing.
std::optional<platform::Color> parseHexColor(std::string_view text);
/// The slash named `name` ("none", "deathSlash", "darkslash", "sunSlash", "frost"), or nothing.
std::optional<MeleeAttack::AttackParticle> parseSlash(std::string_view name);
/// The projectile named `name` ("blackBrust", "blackBrust2", "fireBall", "greenDust", "arrow",
/// "witchBullet", "bounce", "blackSmoke"), or nothing.
std::optional<RangeAttack::BulletType> parseBullet(std::string_view name);

} // namespace game
