// The monster kinds. A value is also the kind's slot in the enemy pool, and the order of the
// kinds in assets/monsters.json.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

// The values run from 0 to 36 without a gap because monsterName uses them directly as indexes into
// kMonsterNames, and monsterByName turns an index back into a kind. Witch, for example, is 17 and
// its name stands at index 17. A new kind therefore needs its enumerator, a larger
// kMonsterKindCount and a name at the matching position, changed together; inserting one in the
// middle shifts the later values and their pool slots.
enum class MonstersName {
    Zombie = 0,
    Hellfairy = 1,
    Hellfox = 2,
    ZombieArcher = 3,
    ZombiePolice = 4,
    ZombieWarrior = 5,
    Soiling = 6,
    GreedyEater = 7,
    Cryptfreak = 8,
    BeaterZombie = 9,
    BadDuck = 10,
    SoulSweeper = 11,
    NastyLily = 12,
    GiantZombie = 13,
    GiantHellfox = 14,
    // Spelled differently from GrievelingKing, and the name table repeats both spellings. Lookup
    // by name compares exactly, so data must use each form as it stands here.
    Greiveling = 15,
    FurBeast = 16,
    Witch = 17,
    HornedGreedyEater = 18,
    SorrowFace = 19,
    GiantBadDuck = 20,
    FlyingWitch = 21,
    Fle = 22,
    GiantSoiling = 23,
    HornFurBeast = 24,
    GiantBeaterZombie = 25,
    HornedCryptfreak = 26,
    GhostBird = 27,
    BadPumpkin = 28,
    GiantSorrowFace = 29,
    DarkSpectre = 30,
    ZombieLord = 31,
    OldWitch = 32,
    GrievelingKing = 33,
    DarkSpectreLord = 34,
    StinkSeeker = 35,
    // The highest value; kMonsterKindCount has to stay one above it.
    Nightmare = 36,
};

// The last value, 36, plus one for the kind at 0. It also sizes kMonsterNames: a name too many
// fails to compile, but a name too few compiles and leaves an empty view at the end, which
// monsterByName would then match for an empty name.
inline constexpr int kMonsterKindCount = 37;

/// The kinds' names, indexed by value.
inline constexpr std::array<std::string_view, kMonsterKindCount> kMonsterNames{"Zombie",
                                                                               "Hellfairy",
                                                                               "Hellfox",
                                                                               "ZombieArcher",
                                                                               "ZombiePolice",
                                                                               "ZombieWarrior",
                                                                               "Soiling",
                                                                               "GreedyEater",
                                                                               "Cryptfreak",
                                                                               "BeaterZombie",
                                                                               "BadDuck",
                                                                               "SoulSweeper",
                                                                               "NastyLily",
                                                                               "GiantZombie",
                                                                               "GiantHellfox",
                                                                               "Greiveling",
                                                                               "FurBeast",
                                                                               "Witch",
                                                                               "HornedGreedyEater",
                                                                               "SorrowFace",
                                                                               "GiantBadDuck",
                                                                               "FlyingWitch",
                                                                               "Fle",
                                                                               "GiantSoiling",
                                                                               "HornFurBeast",
                                                                               "GiantBeaterZombie",
                                                                               "HornedCryptfreak",
                                                                               "GhostBird",
                                                                               "BadPumpkin",
                                                                               "GiantSorrowFace",
                                                                               "DarkSpectre",
                                                                               "ZombieLord",
                                                                               "OldWitch",
                                                                               "GrievelingKing",
                                                                               "DarkSpectreLord",
                                                                               "StinkSeeker",
                                                                               "Nightmare"};

// The index is not checked, so kind must be one of the enumerators; a value of 37 cast to the enum
// would read past the array. The view returned points at a string literal and stays valid for the
// whole run.
inline constexpr std::string_view monsterName(MonstersName kind) {
    return kMonsterNames[static_cast<std::size_t>(kind)];
}

/// The kind called `name`, or none for an unknown name.
inline constexpr std::optional<MonstersName> monsterByName(std::string_view name) {
    // A linear scan for an exact, case-sensitive match: "Hellfox" stops at index 2 and
    // "GiantHellfox" at 14, while "hellfox" runs through all 37 names and finds nothing. The index
    // becomes the kind by a plain cast, which holds only while table and enum share one order.
    for (std::size_t i = 0; i < kMonsterNames.size(); ++i)
        if (kMonsterNames[i] == name)
            return static_cast<MonstersName>(i);
    // An empty result rather than a default kind, since 0 is already Zombie and could not be told
    // from an unknown name.
    return std::nullopt;
}

} // namespace game
