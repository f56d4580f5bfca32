// Every sound of the game, synthesized from code at start-up: no recorded files. The clips'
// names (keys of platform::AudioClips) are in game/audio/SoundClips.h.
#pragma once

#include "game/audio/SoundClips.h"
#include "platform/audio/AudioClip.h"

#include <future>
#include <vector>

namespace game::sound {

/// Synthesizes every clip. The same clips, sample for sample, on every run (seeded noise); the
/// recipes run on several threads.
std::vector<platform::AudioClip> buildAll();

enum class MusicTiming {
    /// Every clip is there when registerAll returns (headless runs, tests: a run stays repeatable).
    atOnce,
    /// The music is made on worker threads while the game starts, each song converted for the
    /// sound device there too; until a song arrives it is a pending clip
    /// (platform::AudioClips::addPending) and the music player waits for it.
    later,
};

/// Builds every clip and adds it to platform::AudioClips; logs how long it took.
void registerAll(MusicTiming music = MusicTiming::atOnce);

/// A registration whose clips (all but the music, which MusicTiming decides) are made on worker
/// threads while the caller goes on (opening the window): finish() adds them, on the game thread,
/// and must come before anything looks a clip up. Destroying it unfinished finishes it.
class SoundRegistration {
  public:
    struct Made {
        std::vector<platform::AudioClip> clips;
        double milliseconds = 0.0; // how long making them took
    };
    SoundRegistration(std::future<Made> made, MusicTiming music) : m_made(std::move(made)), m_music(music) {}
    SoundRegistration(SoundRegistration&&) = default;
    SoundRegistration& operator=(SoundRegistration&&) = delete;
    ~SoundRegistration() { finish(); }

    /// Waits for the clips, adds them and logs how long they took; does nothing the second time.
    void finish();

  private:
    std::future<Made> m_made;
    MusicTiming m_music;
};

/// Starts registerAll's work and returns before the clips are made; the music is added as
/// registerAll adds it.
SoundRegistration startRegisteringAll(MusicTiming music);

} // namespace game::sound
