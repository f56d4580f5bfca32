#include "platform/audio/synth/Mastering.h"

#include "platform/audio/synth/Filter.h"
#include "platform/audio/synth/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace platform::synth {

namespace {
constexpr float kSilenceDb = -120.0f;
constexpr float kWindowSeconds = 0.1f;
constexpr float kLimiterAttack = 0.0015f;
constexpr float kLimiterRelease = 0.06f;
constexpr float kEndFade = 0.005f;
constexpr float kMaxGainDb = 60.0f;
constexpr int kMasteringPasses = 6;

// A rough K-weighting per channel: a high-pass at 60 Hz and a +4 dB lift above 1.5 kHz.
class Weighting {
  public:
    float process(float x) {
        const float y = m_bass.process(x);
        return y + 0.58f * m_presence.process(y);
    }

  private:
    Biquad m_bass = Biquad::highPass(60.0f);
    Biquad m_presence = Biquad::highPass(1500.0f);
};

// The weighted power of each frame (mean of the channels' squares).
std::vector<double> weightedPower(std::span<const float> samples, int channels) {
    const int ch = std::max(1, channels);
    const std::size_t frames = samples.size() / static_cast<std::size_t>(ch);
    std::vector<Weighting> weights(static_cast<std::size_t>(ch));
    std::vector<double> power(frames, 0.0);
    for (std::size_t f = 0; f < frames; ++f) {
        double sum = 0.0;
        for (int c = 0; c < ch; ++c) {
            const float y = weights[static_cast<std::size_t>(c)].process(samples[f * ch + c]);
            sum += static_cast<double>(y) * y;
        }
        power[f] = sum / ch;
    }
    return power;
}

float powerToDb(double power) {
    return power > 1e-12 ? static_cast<float>(10.0 * std::log10(power)) : kSilenceDb;
}
} // namespace

float toDb(float amplitude) {
    return amplitude > 1e-6f ? 20.0f * std::log10(amplitude) : kSilenceDb;
}
float fromDb(float db) {
    return std::pow(10.0f, db / 20.0f);
}

float peak(std::span<const float> samples) {
    float p = 0.0f;
    for (float s : samples)
        p = std::max(p, std::fabs(s));
    return p;
}

float loudnessDb(std::span<const float> samples, int channels) {
    const std::vector<double> power = weightedPower(samples, channels);
    const auto window = static_cast<std::size_t>(kWindowSeconds * static_cast<float>(kSampleRate));
    // A running sum over the window, sliding one frame at a time.
    double sum = 0.0;
    double loudest = 0.0;
    for (std::size_t f = 0; f < power.size(); ++f) {
        sum += power[f];
        if (f >= window)
            sum -= power[f - window];
        loudest = std::max(loudest, sum);
    }
    return powerToDb(loudest / static_cast<double>(window));
}

float integratedLoudnessDb(std::span<const float> samples, int channels) {
    const std::vector<double> power = weightedPower(samples, channels);
    if (power.empty())
        return kSilenceDb;
    double sum = 0.0;
    for (double p : power)
        sum += p;
    return powerToDb(sum / static_cast<double>(power.size()));
}

void limit(std::span<float> samples, int channels, float ceiling) {
    const auto ch = static_cast<std::size_t>(std::max(1, channels));
    const std::size_t frames = samples.size() / ch;
    if (frames == 0)
        return;
    std::vector<float> gain(frames, 1.0f);
    for (std::size_t f = 0; f < frames; ++f) {
        float p = 0.0f;
        for (std::size_t c = 0; c < ch; ++c)
            p = std::max(p, std::fabs(samples[f * ch + c]));
        if (p > ceiling)
            gain[f] = ceiling / p;
    }
    // Backwards: gain may fall by at most one attack step per sample into each peak.
    const float attackStep = 1.0f / (kLimiterAttack * static_cast<float>(kSampleRate));
    for (std::size_t f = frames - 1; f-- > 0;)
        gain[f] = std::min(gain[f], gain[f + 1] + attackStep);
    // Forwards: after a peak it recovers exponentially. Both passes only lower the gain, so every
    // sample stays at or under the ceiling.
    const float release = std::exp(-1.0f / (kLimiterRelease * static_cast<float>(kSampleRate)));
    for (std::size_t f = 1; f < frames; ++f)
        gain[f] = std::min(gain[f], 1.0f - (1.0f - gain[f - 1]) * release);
    for (std::size_t f = 0; f < frames; ++f)
        for (std::size_t c = 0; c < ch; ++c) {
            // The clamp only catches the last bit of float rounding in ceiling / p * x.
            float& s = samples[f * ch + c];
            s = std::clamp(s * gain[f], -ceiling, ceiling);
        }
}

void masterEffect(std::vector<float>& samples, int channels, float loudness, float ceilingDb) {
    const auto ch = static_cast<std::size_t>(std::max(1, channels));
    std::vector<Biquad> rumble(ch, Biquad::highPass(25.0f));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = rumble[i % ch].process(samples[i]);

    // The limiter takes some loudness back from sharp clips (a sharp crack), so the gain is
    // raised again until the loudness sits within a tenth of a dB of the aim.
    const float ceiling = fromDb(ceilingDb);
    for (int pass = 0; pass < kMasteringPasses; ++pass) {
        // Capped, so a clip of near silence is not blown up into its noise.
        const float shortfall = std::min(kMaxGainDb, loudness - loudnessDb(samples, channels));
        if (pass > 0 && shortfall < 0.1f)
            break;
        const float gain = fromDb(shortfall);
        for (float& s : samples)
            s *= gain;
        limit(samples, channels, ceiling);
    }

    const std::size_t frames = samples.size() / ch;
    const std::size_t fade = std::min(frames, static_cast<std::size_t>(kEndFade * kSampleRate));
    for (std::size_t k = 0; k < fade; ++k) {
        const float g = static_cast<float>(k) / static_cast<float>(fade);
        for (std::size_t c = 0; c < ch; ++c)
            samples[(frames - 1 - k) * ch + c] *= g;
    }
}

void foldLoop(std::vector<float>& samples, int channels, std::size_t loopFrames) {
    const std::size_t loopSamples = loopFrames * static_cast<std::size_t>(std::max(1, channels));
    if (loopSamples == 0 || samples.size() <= loopSamples) {
        samples.resize(loopSamples, 0.0f);
        return;
    }
    for (std::size_t i = loopSamples; i < samples.size(); ++i)
        samples[i % loopSamples] += samples[i];
    samples.resize(loopSamples);
}

void masterLoop(std::vector<float>& samples, int channels, float loudness, float ceilingDb) {
    float gain = fromDb(loudness - integratedLoudnessDb(samples, channels));
    const float p = peak(samples) * gain;
    const float ceiling = fromDb(ceilingDb);
    if (p > ceiling)
        gain *= ceiling / p;
    for (float& s : samples)
        s *= gain;
}

} // namespace platform::synth
