/*
 * Builds a WAVE file in memory, a 44-byte header followed by the samples, and saves it in one
 * write. Every number goes through put16(), which fixes the byte order; the fields within a block
 * are found by position, so their order must not change.
 */
#include "platform/audio/Wav.h"

#include "platform/core/Log.h"
#include "platform/core/Storage.h"

#include <string_view>

namespace platform {

namespace {
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Shifts pick the bytes by value, so the low byte comes first on a big-endian machine too.
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

void putTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    for (char c : tag)
        out.push_back(static_cast<std::uint8_t>(c));
}
} // namespace

std::vector<std::uint8_t> encodeWav(const AudioClip& clip) {
    constexpr std::uint32_t kHeaderBytes = 44;
    constexpr std::uint32_t kBytesPerSample = 2;
    const auto channels = static_cast<std::uint32_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples().size() * kBytesPerSample);

    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + dataBytes);
    putTag(out, "RIFF");
    // Leaves out the tag and this field, 8 bytes: 100 mono samples give 36 + 200 = 236.
    put32(out, kHeaderBytes - 8 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16); // size of the PCM format block
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put32(out, rate * channels * kBytesPerSample);
    put16(out, channels * kBytesPerSample);
    put16(out, 8 * kBytesPerSample);
    putTag(out, "data");
    put32(out, dataBytes);
    // WAVE samples are little-endian whatever the machine.
    for (std::int16_t s : clip.samples())
        put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool writeWav(const AudioClip& clip, const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = encodeWav(clip);
    // The length is passed explicitly because the bytes contain zeros, which would end a C string.
    if (!Storage::writeTextAtomic(
            file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        log::warn("audio: clip \"{}\" not saved to {}", clip.name(), file.string());
        return false;
    }
    return true;
}

} // namespace platform
