// The layers effects are built from (noise bursts, thumps, rings, resonances, tones), and the
// levels they ship at. Every layer is added into a mono float buffer at a start time.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Oscillator.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace game::sound {

using Samples = std::vector<float>;

/// Where effects sit: the loudest 100 ms of each, roughly K-weighted (see loudnessDb).
inline constexpr float kEffectLoudnessDb = -15.0f;
/// Music sits 8 dB under the effects (whole-loop loudness).
inline constexpr float kMusicLoudnessDb = kEffectLoudnessDb - 8.0f;
/// A tenth under -1 dBFS, so rounding to 16 bits can never cross it.
inline constexpr float kCeilingDb = -1.1f;

std::size_t frameAt(float seconds);
Samples silence(float seconds);

/// Filtered white noise with a sharp attack and an exponential fall (60 dB in `decay` s). With
/// `lowPassTo` set, the low-pass cut-off glides there over `sweep` seconds.
struct NoiseBurst {
    float level = 1.0f;
    float decay = 0.1f;
    float highPass = 20.0f;
    float lowPass = 16000.0f;
    float lowPassTo = 0.0f;
    float sweep = 0.0f;
    float attack = 0.0003f;
    std::uint32_t seed = 1;
};
void addNoise(Samples& out, float start, const NoiseBurst& burst);

/// A sine whose pitch falls from `fromHz` to `toHz` over `sweep` s: the low punch of a blast.
struct Thump {
    float level = 1.0f;
    float fromHz = 120.0f;
    float toHz = 50.0f;
    float sweep = 0.05f;
    float decay = 0.1f;
};
void addThump(Samples& out, float start, const Thump& thump);

/// Noise through a narrow band-pass whose centre glides: barks, squelches, whooshes, slides.
struct Resonance {
    float level = 1.0f;
    float fromHz = 1000.0f;
    float toHz = 1000.0f;
    float sweep = 0.1f;
    float q = 4.0f;
    float attack = 0.001f;
    float decay = 0.1f;
    std::uint32_t seed = 1;
};
void addResonance(Samples& out, float start, const Resonance& resonance);

/// A struck metal partial: a sine with its own fall.
struct Ring {
    float level = 0.2f;
    float hz = 2000.0f;
    float decay = 0.2f;
};
void addRing(Samples& out, float start, const Ring& ring);

/// A pitched note with an ADSR, an optional glide and a gentle low-pass.
struct Tone {
    platform::synth::Wave wave = platform::synth::Wave::square;
    float fromHz = 440.0f;
    float toHz = 0.0f; // 0: no glide
    float sweep = 0.0f;
    float level = 0.5f;
    platform::synth::Adsr shape;
    float gate = 0.1f;
    float lowPass = 8000.0f;
    float pulseWidth = 0.5f;
};
void addTone(Samples& out, float start, const Tone& tone);

/// Drives the buffer into a soft clip (tanh): peaks are rounded off and the body thickens, the
/// grit of a blast. `drive` 1 is gentle, 4 is hard; the peak comes out at 1.
void saturate(Samples& out, float drive);

/// Mixes a little room into the buffer: dry plus `mix` times the reverberated copy.
void addReverb(Samples& out, float mix, float roomSize, float damping);

/// Masters an effect to the shared loudness (plus `trimDb`) under the ceiling, as a clip.
platform::AudioClip finishEffect(std::string_view name, Samples samples, float trimDb = 0.0f);

/// The frequency of a MIDI note (69 is A4 at 440 Hz).
float midiHz(float note);

} // namespace game::sound
