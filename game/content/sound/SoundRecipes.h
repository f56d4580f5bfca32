// Every sound of the game, synthesized from code at start-up: no recorded files. Clip names
// are the keys of platform::AudioClips.
#pragma once

#include "platform/audio/AudioClip.h"

#include <array>
#include <string_view>
#include <vector>

namespace game::sound {

inline constexpr std::string_view kHeadshot = "fx/headshot";
inline constexpr std::string_view kCoinTake = "fx/coin";
inline constexpr std::string_view kJump = "fx/jump";
inline constexpr std::string_view kExplosion = "fx/explosion";
inline constexpr std::string_view kGunCocking = "gun/cocking";
inline constexpr std::string_view kEmptyClick = "gun/empty";
inline constexpr std::string_view kBarreta = "gun/barreta";
inline constexpr std::string_view kUzi = "gun/uzi";
inline constexpr std::string_view kShotgun = "gun/shotgun";
inline constexpr std::string_view kPindadS22 = "gun/pindadS22";
inline constexpr std::string_view kMp45 = "gun/mp45";
inline constexpr std::string_view kMp4a = "gun/mp4a";
inline constexpr std::string_view kAk47 = "gun/ak47";
inline constexpr std::string_view kLaser = "gun/laser";
inline constexpr std::string_view kLevelUp = "fx/level-up";
inline constexpr std::string_view kSmokePuff = "fx/smoke-puff";
inline constexpr std::string_view kButtonClick = "ui/click";
/// The bazooka's launch: a thump with a long rumble (the shell's blast is kExplosion).
inline constexpr std::string_view kBazooka = "gun/bazooka";

/// The sound player's effect list, in the order of its clip constants: cHEADSHOT = 0, cCOIN_TAKE,
/// cJUMP, cGRENADE, cGUN_COCKING, cEMPTY_BULLET_CLICK, cBARRETA, cUZI, cSHOTGUN, cPINDAD_S22,
/// cMP45, cMP4A, cAK47, cLASER, cLEVEL_UP, cSMOKE_PUFF, cBUTTON_CLICK = 16.
inline constexpr std::array<std::string_view, 17> kEffectClips = {
    kHeadshot,  kCoinTake, kJump, kExplosion, kGunCocking, kEmptyClick, kBarreta,   kUzi,        kShotgun,
    kPindadS22, kMp45,     kMp4a, kAk47,      kLaser,      kLevelUp,    kSmokePuff, kButtonClick};

/// The sound player's blood-hit variants (one is picked at random per hit).
inline constexpr std::array<std::string_view, 4> kBloodHits = {"hit/blood-1", "hit/blood-2", "hit/blood-3",
                                                               "hit/blood-4"};

/// One looping track per scene kind.
inline constexpr std::string_view kMenuMusic = "music/menu";
inline constexpr std::string_view kLevelMusic = "music/level";
inline constexpr std::string_view kBossMusic = "music/boss";
inline constexpr std::array<std::string_view, 3> kMusic = {kMenuMusic, kLevelMusic, kBossMusic};

/// Synthesizes every clip. The same clips, sample for sample, on every run (seeded noise); the
/// recipes run on several threads.
std::vector<platform::AudioClip> buildAll();

/// Builds every clip and adds it to platform::AudioClips; logs how long it took.
void registerAll();

} // namespace game::sound
