/*
 * Resamples a window of a stretched picture straight from the source pixels. stretch() first works
 * out where each output column reads and keeps that in m_columns, then finds the source row or
 * rows for each output line and combines the two. linearTap() and nearestIndex() do the mapping
 * for both axes, in 16.16 fixed point and in coordinates of the whole stretched picture, so
 * neighbouring windows join without a seam.
 */
#include "platform/render/Stretch.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kOne = 128; // bilinear weights have 7 bits, as SDL's

/// One channel (at `shift`) of the bilinear mix of a 2x2 block: rows first, then columns, kept
/// exact until the end as SDL's vector code does.
inline std::uint32_t mix(std::uint32_t a0, std::uint32_t a1, std::uint32_t b0, std::uint32_t b1,
                         int rowWeight, int columnWeight, int shift) {
    const auto ch = [shift](std::uint32_t v) { return static_cast<int>((v >> shift) & 0xff); };
    const int left = ch(a0) * (kOne - rowWeight) + ch(b0) * rowWeight;
    const int right = ch(a1) * (kOne - rowWeight) + ch(b1) * rowWeight;
    // Each pair of weights sums to 128, so the total is scaled by 128 * 128 = 2^14: four channels
    // of 255 give 4177920, and the shift brings back 255.
    return static_cast<std::uint32_t>((left * (kOne - columnWeight) + right * columnWeight) >> 14) << shift;
}

} // namespace

// Stretching 2 pixels to 4 gives a step of 32768 and a first sample of -16384. Outputs 0 to 3 then
// become {0,0,0}, {0,1,32}, {0,1,96} and {1,1,0}.
Stretcher::Tap Stretcher::linearTap(int sourceSize, std::int64_t fullSize, std::int64_t at) {
    // The source step and first sample in 16.16 fixed point, rounded as SDL rounds them: the
    // first output pixel's centre maps to half a step, less half a source pixel.
    const auto step = static_cast<std::int64_t>((static_cast<std::int64_t>(sourceSize) << 16) / fullSize);
    const std::int64_t first = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
    const std::int64_t fp = first + at * step;
    if (fp < 0)
        return {0, 0, 0};
    const auto index = static_cast<int>(fp >> 16);
    // From the last source pixel on there is no right neighbour to read. A source one pixel wide
    // also ends here, with index 0.
    if (index > sourceSize - 2)
        return {sourceSize - 1, sourceSize - 1, 0};
    return {index, index + 1, static_cast<int>((fp >> 9) & (kOne - 1))};
}

int Stretcher::nearestIndex(int sourceSize, std::int64_t fullSize, std::int64_t at) {
    const std::uint64_t step =
        (static_cast<std::uint64_t>(sourceSize) << 16) / static_cast<std::uint64_t>(fullSize);
    // Starts half a step in, at the output pixel's centre: 2 pixels stretched to 4 read 0, 0, 1,
    // 1.
    const std::uint64_t fp = step / 2 + static_cast<std::uint64_t>(at) * step;
    return std::min(static_cast<int>(fp >> 16), sourceSize - 1);
}

void Stretcher::stretch(const PixelRect& source, const StretchWindow& window, bool mirrored, bool linear,
                        std::uint32_t* out, int outPitch) {
    // Also keeps a zero full size out of the divisions in the mapping functions.
    if (source.width <= 0 || source.height <= 0 || window.width <= 0 || window.height <= 0 ||
        window.fullWidth <= 0 || window.fullHeight <= 0)
        return;
    // The table never shrinks, so entries past window.width may be left from an earlier call; the
    // loops stop at window.width.
    if (m_columns.size() < static_cast<std::size_t>(window.width))
        m_columns.resize(static_cast<std::size_t>(window.width));
    for (int x = 0; x < window.width; ++x) {
        // Mirroring counts from the far end of the whole picture: with a full width of 10, window
        // column 0 reads position 9.
        const std::int64_t at = mirrored ? window.fullWidth - 1 - (window.x + x) : window.x + x;
        m_columns[static_cast<std::size_t>(x)] =
            linear ? linearTap(source.width, window.fullWidth, at)
                   : Tap{nearestIndex(source.width, window.fullWidth, at), 0, 0};
    }
    for (int y = 0; y < window.height; ++y) {
        std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * outPitch;
        const std::int64_t at = window.y + y;
        if (!linear) {
            const std::uint32_t* from =
                source.pixels +
                static_cast<std::ptrdiff_t>(nearestIndex(source.height, window.fullHeight, at)) *
                    source.pitch;
            for (int x = 0; x < window.width; ++x)
                row[x] = from[m_columns[static_cast<std::size_t>(x)].first];
            continue;
        }
        const Tap r = linearTap(source.height, window.fullHeight, at);
        const std::uint32_t* a = source.pixels + static_cast<std::ptrdiff_t>(r.first) * source.pitch;
        const std::uint32_t* b = source.pixels + static_cast<std::ptrdiff_t>(r.second) * source.pitch;
        for (int x = 0; x < window.width; ++x) {
            const Tap& c = m_columns[static_cast<std::size_t>(x)];
            const std::uint32_t a0 = a[c.first], a1 = a[c.second], b0 = b[c.first], b1 = b[c.second];
            row[x] = mix(a0, a1, b0, b1, r.weight, c.weight, 0) | mix(a0, a1, b0, b1, r.weight, c.weight, 8) |
                     mix(a0, a1, b0, b1, r.weight, c.weight, 16) |
                     mix(a0, a1, b0, b1, r.weight, c.weight, 24);
        }
    }
}

} // namespace platform
