// Levels of finished clips: peaks, loudness, the limiter, and the loop seam. Samples are float,
// full scale 1, interleaved when `channels` is 2.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace platform::synth {

float toDb(float amplitude);
float fromDb(float db);

/// The largest absolute sample.
float peak(std::span<const float> samples);

/// Loudness of a short effect as the ear ranks it, in dB: the RMS of the loudest 100 ms of a
/// roughly K-weighted copy (bass below 60 Hz counts less, presence above 1.5 kHz more). A clip
/// shorter than 100 ms is measured over 100 ms, so a tick reads quieter than a held tone.
float loudnessDb(std::span<const float> samples, int channels);

/// Loudness of a steady bed (music) in dB: the RMS of the whole K-weighted clip.
float integratedLoudnessDb(std::span<const float> samples, int channels);

/// Lowers everything that would pass `ceiling` (a level, not dB): gain falls over at most 1.5 ms
/// ahead of a peak and recovers over about 60 ms. Afterwards no sample exceeds the ceiling.
void limit(std::span<float> samples, int channels, float ceiling);

/// Makes an effect ready to ship: removes DC and rumble below 25 Hz, scales it to `loudness` dB
/// with its peaks limited to `ceilingDb`, and fades the last 5 ms so it never ends on a step. A
/// clip too short and sharp to reach the loudness under the ceiling (a lone tick) comes out as
/// loud as the limiter lets it, never louder than asked.
void masterEffect(std::vector<float>& samples, int channels, float loudness, float ceilingDb);

/// Wraps what sounds past the loop's end (release and reverb tails) onto its start, so the last
/// sample leads into the first exactly as any two neighbours do. `samples` holds the loop and
/// its tail; afterwards it holds `loopFrames` frames.
void foldLoop(std::vector<float>& samples, int channels, std::size_t loopFrames);

/// Scales a loop to `loudness` dB (integrated) by one gain, lowered further if a peak would pass
/// `ceilingDb`. A loop is never limited: a gain that moved would break the seam.
void masterLoop(std::vector<float>& samples, int channels, float loudness, float ceilingDb);

} // namespace platform::synth
