// Every sound of the game, synthesized from code at start-up: no recorded files. The clips'
// names (keys of platform::AudioClips) are in game/audio/SoundClips.h.
#pragma once

#include "game/audio/SoundClips.h"
#include "platform/audio/AudioClip.h"

#include <vector>

namespace game::sound {

/// Synthesizes every clip. The same clips, sample for sample, on every run (seeded noise); the
/// recipes run on several threads.
std::vector<platform::AudioClip> buildAll();

enum class MusicTiming {
    /// Every clip is there when registerAll returns (headless runs, tests: a run stays repeatable).
    atOnce,
    /// The music is made on worker threads while the game starts; until a song arrives it is a
    /// pending clip (platform::AudioClips::addPending) and the music player waits for it.
    later,
};

/// Builds every clip and adds it to platform::AudioClips; logs how long it took.
void registerAll(MusicTiming music = MusicTiming::atOnce);

} // namespace game::sound
