/*
 * Builds clips from 16-bit or float PCM, moves them together with their identity, and measures
 * their length and peak. Float input is rounded to 16 bits and then passes through the same
 * constructor as integer input, so both end up with whole frames and a fresh id. A moved-from clip
 * is left without samples and with id 0.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {
std::uint32_t nextId() {
    // Clips may be built on several threads at start-up.
    static std::atomic<std::uint32_t> counter{0};
    // The first id handed out is 1, which leaves 0 to mean a clip without an identity.
    return ++counter;
}
} // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : m_name(std::move(name)), m_sampleRate(sampleRate), m_channels(std::clamp(channels, 1, 2)),
      m_samples(std::move(samples)), m_id(nextId()) {
    // Drops a trailing partial frame: 7 stereo samples lose 7 % 2 = 1 and leave 3 frames. The
    // clamp above keeps the divisor at 1 or more.
    m_samples.resize(m_samples.size() - m_samples.size() % static_cast<std::size_t>(m_channels));
}

AudioClip AudioClip::fromFloat(std::string name, int sampleRate, int channels,
                               std::span<const float> samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Symmetric full scale: -32768 would peak a hair above 0 dBFS.
        const float s = std::clamp(samples[i], -1.0f, 1.0f);
        pcm[i] = static_cast<std::int16_t>(std::lrint(s * 32767.0f));
    }
    return AudioClip(std::move(name), sampleRate, channels, std::move(pcm));
}

AudioClip::AudioClip(AudioClip&& other) noexcept
    : m_name(std::move(other.m_name)), m_sampleRate(other.m_sampleRate), m_channels(other.m_channels),
      m_samples(std::move(other.m_samples)), m_id(std::exchange(other.m_id, 0)) {
    other.m_samples.clear();
}

AudioClip& AudioClip::operator=(AudioClip&& other) noexcept {
    if (this == &other)
        return *this;
    m_name = std::move(other.m_name);
    m_sampleRate = other.m_sampleRate;
    m_channels = other.m_channels;
    m_samples = std::move(other.m_samples);
    // A moved-from vector has unspecified contents in general; clearing it makes empty() true for
    // certain.
    other.m_samples.clear();
    m_id = std::exchange(other.m_id, 0);
    return *this;
}

float AudioClip::length() const {
    return m_sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(m_sampleRate) : 0.0f;
}

float AudioClip::peakDb() const {
    int p = 0;
    for (std::int16_t s : m_samples)
        p = std::max(p, std::abs(static_cast<int>(s)));
    // A peak of 16384 gives about -6 dB and the smallest nonzero peak, 1, about -90 dB, so -120
    // stands apart from real samples.
    return p > 0 ? 20.0f * std::log10(static_cast<float>(p) / 32767.0f) : -120.0f;
}

} // namespace platform
