// The backend of headless runs and tests: nothing is heard, every call is recorded, and voices
// keep time on the frame clock (unscaled), so a clip that is not looping ends after its length.
#pragma once

#include "platform/audio/AudioBackend.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

class AudioClip;

/// One recorded call.
struct AudioCall {
    enum class Kind { oneShot, start, stop, pause, resume, volume, mute };

    Kind kind = Kind::oneShot;
    const AudioClip* clip = nullptr; // the one-shot's or the voice's clip; read it while the clip lives
    float volume = 0.0f;
    bool loop = false;
    bool muted = false;
    VoiceId voice;

    /// The clip's name, or "" when there is none.
    std::string_view clipName() const;
};

class SilentAudioBackend : public AudioBackend {
  public:
    /// Calls kept at most; when full, the oldest half is dropped, so a long run stays bounded.
    static constexpr std::size_t kMaxCalls = 4096;

    SilentAudioBackend();

    std::string_view name() const override { return "silent"; }
    void prepare(const AudioClip& clip) override;
    /// A token of the conversion that notes the thread it ran on.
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

    const std::vector<AudioCall>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    /// One-shots of the clip called `clipName` among the recorded calls.
    int oneShotCount(std::string_view clipName) const;
    bool muted() const { return m_muted; }
    std::size_t preparedCount() const { return m_prepared; }
    /// Clips taken in already converted (adopt with a prepared form), and the thread the last of
    /// them was converted on.
    std::size_t adoptedCount() const { return m_adopted; }
    std::thread::id lastConvertedOn() const { return m_lastConvertedOn; }

  private:
    struct Voice {
        const AudioClip* clip = nullptr;
        std::uint32_t generation = 0;
        VoiceState state = VoiceState::stopped;
        bool loop = false;
        double played = 0.0; // seconds played before the current run
        double runStart = 0.0;
    };

    void record(const AudioCall& call);
    Voice* find(VoiceId voice);
    double now();
    void settle(Voice& v);

    std::vector<AudioCall> m_calls;
    std::array<Voice, kVoices> m_voices{};
    bool m_muted = false;
    std::size_t m_prepared = 0;
    std::size_t m_adopted = 0;
    std::thread::id m_lastConvertedOn;
    double m_clock = 0.0;
    float m_lastFrameTime = 0.0f;
};

} // namespace platform
