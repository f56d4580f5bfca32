// The music player of a scene: loops its first clip, follows the level's pause state, and is
// switched off by the settings key "Music". A clip still being made (a windowed run's music
// arrives a moment after the first screen) starts as soon as it arrives.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace platform {
class AudioClip;
class AudioSource;
} // namespace platform

namespace game {

class MusicController : public platform::Behaviour {
  public:
    static constexpr int A = 0;
    static constexpr int B = 1;
    static constexpr int C = 2;
    static constexpr int D = 3;

    /// The music player created last; scene loads stop it, each scene brings its own.
    static inline platform::Ref<MusicController> s;

    bool disable = false;
    platform::AudioSource* audio = nullptr;
    /// Music clips; only the first is played.
    std::vector<const platform::AudioClip*> audioClips;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    /// Starts a clip that has just arrived, stops a disabled player, pauses with the level's
    /// pause and restarts with its play.
    void lateUpdate() override;

    void play();
    void stop();
    void pause();
    void disableMusic();
    void enableMusic();

  private:
    bool m_waitingForClip = false;
};

} // namespace game
