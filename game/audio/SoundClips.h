// The names of the game's clips in the clip library (platform::AudioClips), each written once:
// one row per effect constant of the sound player, then the blood hits and the music. The
// recipes that synthesize the clips name them through this table.
#pragma once

#include "game/audio/SoundController.h"

#include <array>
#include <iterator>
#include <string_view>

namespace game::sound {

struct EffectClip {
    int id; // a SoundController clip constant
    std::string_view clip;
};

/// The sound player's effects, in the order of its clip constants.
inline constexpr EffectClip kEffectClips[] = {
    {SoundController::cHEADSHOT, "fx/headshot"},
    {SoundController::cCOIN_TAKE, "fx/coin"},
    {SoundController::cJUMP, "fx/jump"},
    {SoundController::cGRENADE, "fx/explosion"},
    {SoundController::cGUN_COCKING, "gun/cocking"},
    {SoundController::cEMPTY_BULLET_CLICK, "gun/empty"},
    {SoundController::cBARRETA, "gun/barreta"},
    {SoundController::cUZI, "gun/uzi"},
    {SoundController::cSHOTGUN, "gun/shotgun"},
    {SoundController::cPINDAD_S22, "gun/pindadS22"},
    {SoundController::cMP45, "gun/mp45"},
    {SoundController::cMP4A, "gun/mp4a"},
    {SoundController::cAK47, "gun/ak47"},
    {SoundController::cLASER, "gun/laser"},
    {SoundController::cLEVEL_UP, "fx/level-up"},
    {SoundController::cSMOKE_PUFF, "fx/smoke-puff"},
    {SoundController::cBUTTON_CLICK, "ui/click"},
};

inline constexpr std::size_t kEffectCount = std::size(kEffectClips);

constexpr bool rowsFollowTheConstants() {
    for (std::size_t i = 0; i < kEffectCount; ++i)
        if (kEffectClips[i].id != static_cast<int>(i))
            return false;
    return kEffectClips[kEffectCount - 1].id == SoundController::cBUTTON_CLICK;
}
static_assert(rowsFollowTheConstants(), "row i holds the clip of constant i, up to cBUTTON_CLICK");

/// The clip of an effect constant.
constexpr std::string_view effectClip(int id) {
    return kEffectClips[static_cast<std::size_t>(id)].clip;
}

/// The bazooka's launch: a thump with a long rumble (the shell's blast is cGRENADE's clip). Not
/// one of the sound player's constants.
inline constexpr std::string_view kBazooka = "gun/bazooka";

/// The abilities' own sounds besides the blast (cGRENADE's clip): the throw, the mine settling
/// armed on the ground, and the shield going up. Not sound player constants either.
inline constexpr std::string_view kThrow = "fx/throw";
inline constexpr std::string_view kMineArm = "fx/mine-arm";
inline constexpr std::string_view kShieldUp = "fx/shield-up";

/// The sound player's blood-hit variants (one is picked at random per hit).
inline constexpr std::array<std::string_view, 4> kBloodHits = {"hit/blood-1", "hit/blood-2", "hit/blood-3",
                                                               "hit/blood-4"};

/// One looping track per scene kind.
inline constexpr std::string_view kMenuMusic = "music/menu";
inline constexpr std::string_view kLevelMusic = "music/level";
inline constexpr std::string_view kBossMusic = "music/boss";
inline constexpr std::array<std::string_view, 3> kMusic = {kMenuMusic, kLevelMusic, kBossMusic};

} // namespace game::sound
