// The sound device through SDL_mixer. Channels 0 to kVoices - 1 are reserved for voices, one
// per playing source; the rest form the one-shot group, where a new one-shot takes a free
// channel or, when all are busy, the oldest one.
#pragma once

#include "platform/audio/AudioBackend.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace platform {

class SdlAudioBackend : public AudioBackend {
  public:
    static constexpr int kOneShotChannels = 32;
    static constexpr int kFrequency = 44100;
    /// Frames per mixing buffer: about 23 ms, short enough for a shot to feel instant.
    static constexpr int kBufferFrames = 1024;

    /// Opens the default device; nullptr with `error` set when there is none.
    static std::unique_ptr<SdlAudioBackend> open(std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string_view name() const override { return "SDL_mixer"; }
    void prepare(const AudioClip& clip) override;
    std::unique_ptr<PreparedClip> convert(const AudioClip& clip) const override;
    void adopt(const AudioClip& clip, std::unique_ptr<PreparedClip> prepared) override;
    void playOneShot(const AudioClip& clip, float volume) override;
    VoiceId startVoice(const AudioClip& clip, bool loop, float volume) override;
    void stopVoice(VoiceId voice) override;
    void pauseVoice(VoiceId voice) override;
    void resumeVoice(VoiceId voice) override;
    void setVoiceVolume(VoiceId voice, float volume) override;
    VoiceState voiceState(VoiceId voice) override;
    void setMuted(bool muted) override;

    /// One-shot channels sounding now (tests: overlapping shots each take a channel).
    int oneShotsSounding() const;

  private:
    SdlAudioBackend() = default;

    struct PreparedChunk;

    Mix_Chunk* chunkFor(const AudioClip& clip);
    /// The clip converted to the device's format; nullptr (logged) when it cannot be.
    static Mix_Chunk* load(const AudioClip& clip);
    bool owns(VoiceId voice) const;

    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    // Keyed by clip id; a clip that failed to convert keeps a null chunk, so it is reported once.
    std::unordered_map<std::uint32_t, std::unique_ptr<Mix_Chunk, ChunkDeleter>> m_chunks;
    std::array<std::uint32_t, kVoices> m_generations{};
    // Kept here rather than asked of the mixer: a pause reaches the mixer thread late, and a
    // voice paused a moment ago must already read as paused.
    std::array<bool, kVoices> m_paused{};
};

} // namespace platform
