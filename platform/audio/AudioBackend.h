// Where sound goes: the SDL_mixer device, or the silent backend of headless runs and tests.
//
// Two kinds of playback. One-shots are fire and forget: each overlaps whatever already sounds.
// A voice is the sound of one source (its clip, looping or not): it can be stopped, paused,
// resumed and asked whether it still plays. Voices are named by a VoiceId that goes stale
// once the voice has ended, so an old id never reaches a voice that took its place.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {

class AudioClip;

struct VoiceId {
    int slot = -1;
    std::uint32_t generation = 0;

    bool valid() const { return slot >= 0; }
    bool operator==(const VoiceId&) const = default;
};

enum class VoiceState { stopped, playing, paused };

/// A clip in the form a backend plays, made by AudioBackend::convert (on any thread) and taken in
/// by AudioBackend::adopt (on the game thread).
class PreparedClip {
  public:
    virtual ~PreparedClip() = default;
};

class AudioBackend {
  public:
    /// Voices that can sound at once (music, ambient loops); one-shots do not count against it.
    static constexpr int kVoices = 8;

    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    /// Makes a clip ready to play at once; called at start-up, so playing never converts.
    virtual void prepare(const AudioClip& clip) = 0;
    /// The work of prepare() without touching the backend's own state, so a worker thread can do
    /// it while the game plays (the music made after the first screen); nullptr when nothing can
    /// be made ahead. Safe on any thread as long as the backend lives.
    virtual std::unique_ptr<PreparedClip> convert(const AudioClip& clip) const;
    /// Takes in what convert() made of the clip now in `clip` (moved there since): it is then
    /// ready as after prepare(). Without a prepared form (nullptr) it prepares the clip here.
    virtual void adopt(const AudioClip& clip, std::unique_ptr<PreparedClip> prepared);
    /// Plays `clip` once at `volume` in [0, 1] over everything else.
    virtual void playOneShot(const AudioClip& clip, float volume) = 0;
    /// Starts a voice from the clip's beginning; an invalid id when every voice is busy.
    virtual VoiceId startVoice(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void stopVoice(VoiceId voice) = 0;
    virtual void pauseVoice(VoiceId voice) = 0;
    virtual void resumeVoice(VoiceId voice) = 0;
    virtual void setVoiceVolume(VoiceId voice, float volume) = 0;
    /// A voice that finished, was stopped, or whose id is stale reads `stopped`.
    virtual VoiceState voiceState(VoiceId voice) = 0;
    /// Silences everything (focus lost, window minimised) without stopping anything.
    virtual void setMuted(bool muted) = 0;
};

} // namespace platform
