/*
 * Builds mono effects by adding layers into one float buffer whose length silence() fixes. Each
 * add function writes from its start time and drops whatever would run past the buffer's end.
 * saturate and addReverb rework everything added so far, so their place among the layers changes
 * the result; finishEffect then turns the buffer into a clip.
 */
#include "game/content/sound/SoundKit.h"

#include "platform/audio/synth/Filter.h"
#include "platform/audio/synth/Mastering.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game::sound {

using namespace platform::synth;

namespace {
// Cut-offs that glide are re-tuned this often (samples): smooth to the ear, cheap to compute.
constexpr std::size_t kRetune = 32;

// A fall of 60 dB in `decay` seconds is below hearing 1.5 decays later.
std::size_t layerEnd(const Samples& out, std::size_t from, float decay) {
    // The extra 2 ms leave room for a short attack: a decay of 0.1 s ends 0.152 s after its start.
    // When `from` lies past the buffer's end, the caller's loop never runs.
    return std::min(out.size(), from + frameAt(1.5f * decay + 0.002f));
}
} // namespace

// Rounds to the nearest frame. Negative times count as 0, since converting a negative float to an
// unsigned size is undefined.
std::size_t frameAt(float seconds) {
    return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(kSampleRate) + 0.5f);
}

Samples silence(float seconds) {
    return Samples(frameAt(seconds), 0.0f);
}

// Twelve notes double the frequency: 81 gives 880 Hz, 57 gives 220 Hz.
float midiHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

void addNoise(Samples& out, float start, const NoiseBurst& b) {
    Noise noise(b.seed);
    Biquad high = Biquad::highPass(b.highPass);
    Biquad low = Biquad::lowPass(b.lowPass);
    Sweep cutoff(b.lowPass, b.lowPassTo > 0.0f ? b.lowPassTo : b.lowPass, std::max(b.sweep, 0.001f));
    Decay fall(b.decay);
    // An attack shorter than one sample gives a step of 1, so the first sample is already at full
    // level.
    const float attackStep = 1.0f / std::max(1.0f, b.attack * static_cast<float>(kSampleRate));
    float rise = 0.0f;
    const std::size_t from = frameAt(start);
    const std::size_t to = layerEnd(out, from, b.decay);
    for (std::size_t i = from; i < to; ++i) {
        // Stepped on every sample, though the filter is re-tuned only every kRetune, so the glide
        // keeps its time.
        const float f = cutoff.next();
        if (b.lowPassTo > 0.0f && (i - from) % kRetune == 0)
            low.setLowPass(f);
        rise = std::min(1.0f, rise + attackStep);
        out[i] += b.level * rise * fall.next() * low.process(high.process(noise.next()));
    }
}

void addThump(Samples& out, float start, const Thump& t) {
    Oscillator sine(Wave::sine);
    Sweep pitch(t.fromHz, t.toHz, t.sweep);
    Decay fall(t.decay);
    const std::size_t from = frameAt(start);
    const std::size_t to = layerEnd(out, from, t.decay);
    // A 1 ms rise, so the sine does not start on a step.
    const float attackStep = 1.0f / (0.001f * static_cast<float>(kSampleRate));
    float rise = 0.0f;
    for (std::size_t i = from; i < to; ++i) {
        rise = std::min(1.0f, rise + attackStep);
        out[i] += t.level * rise * fall.next() * sine.next(pitch.next());
    }
}

void addResonance(Samples& out, float start, const Resonance& r) {
    Noise noise(r.seed);
    Biquad band = Biquad::bandPass(r.fromHz, r.q);
    Sweep centre(r.fromHz, r.toHz, std::max(r.sweep, 0.001f));
    Decay fall(r.decay);
    const float attackStep = 1.0f / std::max(1.0f, r.attack * static_cast<float>(kSampleRate));
    float rise = 0.0f;
    const std::size_t from = frameAt(start);
    // The fall waits until the rise is complete, so the layer lasts longer by the attack; that sum
    // can pass the buffer's end, hence the second clamp.
    const std::size_t to = std::min(out.size(), layerEnd(out, from, r.decay) + frameAt(r.attack));
    // A narrow band passes little of white noise's power; this brings it back near the level.
    const float gain = r.level * std::sqrt(std::max(1.0f, r.q)) * 2.0f;
    for (std::size_t i = from; i < to; ++i) {
        const float f = centre.next();
        if ((i - from) % kRetune == 0)
            band.setBandPass(f, r.q);
        float env = 1.0f;
        if (rise < 1.0f) {
            rise = std::min(1.0f, rise + attackStep);
            env = rise;
        } else {
            env = fall.next();
        }
        out[i] += gain * env * band.process(noise.next());
    }
}

void addRing(Samples& out, float start, const Ring& r) {
    addThump(out, start, {.level = r.level, .fromHz = r.hz, .toHz = r.hz, .sweep = 0.001f, .decay = r.decay});
}

void addTone(Samples& out, float start, const Tone& t) {
    Oscillator osc(t.wave, 0.0f, t.pulseWidth);
    Sweep pitch(t.fromHz, t.toHz > 0.0f ? t.toHz : t.fromHz, std::max(t.sweep, 0.001f));
    Envelope env(t.shape, t.gate);
    Biquad low = Biquad::lowPass(t.lowPass);
    const std::size_t from = frameAt(start);
    const std::size_t to = std::min(out.size(), from + frameAt(Envelope::length(t.shape, t.gate)) + 1);
    for (std::size_t i = from; i < to; ++i)
        out[i] += t.level * env.next() * low.process(osc.next(pitch.next()));
}

void saturate(Samples& out, float drive) {
    const float p = peak(out);
    if (p <= 0.0f || drive <= 0.0f)
        return;
    // Scaling the peak to `drive` first makes the curve independent of the input's level. A sample
    // at half the peak comes out near 0.61 with drive 1 and near 0.96 with drive 4.
    const float scale = drive / p;
    const float norm = 1.0f / std::tanh(drive);
    for (float& s : out)
        s = norm * std::tanh(scale * s);
}

// Works in place and adds no length: the room's tail is cut where the buffer ends.
void addReverb(Samples& out, float mix, float roomSize, float damping) {
    Reverb room(roomSize, damping);
    for (float& s : out)
        s += mix * room.process(s);
}

platform::AudioClip finishEffect(std::string_view name, Samples samples, float trimDb) {
    // The trim shifts the loudness target: -6 aims at -21 dB.
    masterEffect(samples, 1, kEffectLoudnessDb + trimDb, kCeilingDb);
    return platform::AudioClip::fromFloat(std::string(name), kSampleRate, 1, samples);
}

} // namespace game::sound
