// Clips as RIFF/WAVE bytes: how a clip reaches SDL_mixer, and how a clip is saved to listen to.
#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

/// A complete 16-bit PCM WAVE file of the clip.
std::vector<std::uint8_t> encodeWav(const AudioClip& clip);

/// Writes the clip as a WAVE file (replacing it whole). False, logged, when it cannot.
bool writeWav(const AudioClip& clip, const std::filesystem::path& file);

} // namespace platform
