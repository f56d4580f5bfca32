// A named clip of 16-bit PCM, mono or stereo: what a sound source plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
  public:
    /// The empty clip: it plays as silence.
    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
    /// Rounds float samples (full scale 1, interleaved) to 16 bits, clipping at full scale.
    static AudioClip fromFloat(std::string name, int sampleRate, int channels,
                               std::span<const float> samples);

    // Moving keeps the identity with the data; copies are not made, so every clip is one sound.
    AudioClip(AudioClip&& other) noexcept;
    AudioClip& operator=(AudioClip&& other) noexcept;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return m_name; }
    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    /// Interleaved samples.
    std::span<const std::int16_t> samples() const { return m_samples; }
    std::size_t frames() const { return m_channels > 0 ? m_samples.size() / m_channels : 0; }
    /// Length in seconds.
    float length() const;
    bool empty() const { return m_samples.empty(); }
    /// The largest absolute sample in dB below full scale (-120 for silence).
    float peakDb() const;
    /// Unique per clip while the program runs (0 for the empty clip); backends key their
    /// converted copies by it.
    std::uint32_t id() const { return m_id; }

  private:
    std::string m_name;
    int m_sampleRate = 44100;
    int m_channels = 1;
    std::vector<std::int16_t> m_samples;
    std::uint32_t m_id = 0;
};

} // namespace platform
