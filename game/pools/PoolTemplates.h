// The object template each pool slot clones, in slot order. The templates are registered through
// platform::Resources by the content that owns them (monsters, projectiles, effects, pick-ups).
#pragma once

#include "game/flow/MonstersName.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

namespace pool_templates {

/// The path of a slot that keeps its number but that nothing spawns: a level builds nothing for
/// it, and asking for it is logged.
inline constexpr std::string_view kUnused{};

// The objects' slot 5 stays unused: jumps throw their smoke from the particles.
inline constexpr std::array<std::string_view, 6> kObjects{
    "prefabs/pickups/Coin",        "prefabs/abilities/Grenade", "prefabs/abilities/Mine",
    "prefabs/effects/HeadshotMsg", "prefabs/effects/ReloadMsg", kUnused};

inline constexpr std::array<std::string_view, 6> kBullets{
    "prefabs/projectiles/BulletLine",    "prefabs/projectiles/NormalBullet",
    "prefabs/projectiles/TrippleBullet", "prefabs/projectiles/BazookaBullet",
    "prefabs/projectiles/LaserBullet",   "prefabs/projectiles/LaserLine"};

inline constexpr std::array<std::string_view, 9> kEnemyBullets{
    "prefabs/enemyProjectiles/Arrow",      "prefabs/enemyProjectiles/BlackBounce",
    "prefabs/enemyProjectiles/GreenDust",  "prefabs/enemyProjectiles/BlackStar",
    "prefabs/enemyProjectiles/BlackBurst", "prefabs/enemyProjectiles/BlackBurst2",
    "prefabs/enemyProjectiles/FireBall",   "prefabs/enemyProjectiles/WitchBullet",
    "prefabs/enemyProjectiles/BlackSmoke"};

// The particles' slot 6 stays unused: a ready ability lights the effect its own button carries.
inline constexpr std::array<std::string_view, 14> kParticles{"prefabs/particles/BloodSplatter",
                                                             "prefabs/particles/Smoke",
                                                             "prefabs/particles/BlackHole",
                                                             "prefabs/particles/StickyArrow",
                                                             "prefabs/particles/BloodSplatter2",
                                                             "prefabs/particles/JumpSmoke",
                                                             kUnused,
                                                             "prefabs/particles/Piercing",
                                                             "prefabs/particles/Explosion",
                                                             "prefabs/particles/LaserBubble",
                                                             "prefabs/particles/DeathSlash",
                                                             "prefabs/particles/SunSlash",
                                                             "prefabs/particles/FrostSlash",
                                                             "prefabs/particles/RedSmoke"};

inline constexpr std::array<std::string_view, 2> kSignIcons{"prefabs/signs/EnemyIcon",
                                                            "prefabs/signs/CarIcon"};

inline constexpr std::array<std::string_view, 3> kUI{"prefabs/ui/HitText", "prefabs/ui/CoinText",
                                                     "prefabs/ui/XpText"};

inline constexpr std::string_view kCoinText = "prefabs/ui/CoinLabel";
inline constexpr std::string_view kExpText = "prefabs/ui/ExpLabel";

/// "prefabs/monsters/" followed by the kind's name: the template of an enemy pool slot.
inline std::string monster(MonstersName kind) {
    return "prefabs/monsters/" + std::string(monsterName(kind));
}

} // namespace pool_templates

/// One entry per path, in order, each with an empty list.
template <class Entry, std::size_t N>
std::vector<Entry> poolEntries(const std::array<std::string_view, N>& paths) {
    std::vector<Entry> entries(N);
    for (std::size_t i = 0; i < N; ++i)
        entries[i].obj = std::string(paths[i]);
    return entries;
}

} // namespace game
