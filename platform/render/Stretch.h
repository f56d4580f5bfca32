// Stretching a rectangle of 32-bit pixels as SDL's software stretch samples it (nearest or
// bilinear, pixel for pixel the same), one window of the stretched picture at a time: a copy far
// larger than the screen (a sprite scaled up, a bar drawn far past an edge) costs only the pixels
// that show, and needs no picture of its full size.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

/// Pixels of four 8-bit channels, rows `pitch` pixels apart.
struct PixelRect {
    const std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

/// The part of a stretched picture to make.
struct StretchWindow {
    /// The whole stretched picture's size.
    std::int64_t fullWidth = 0;
    std::int64_t fullHeight = 0;
    /// The window's top-left corner in the whole picture, and its size.
    int x = 0, y = 0, width = 0, height = 0;
};

class Stretcher {
  public:
    /// Writes `window` of `source` stretched to the window's full size into `out` (rows `outPitch`
    /// pixels apart). Mirrored, the whole picture is reversed left to right before the window is
    /// taken. Keeps its tables between calls: it allocates only for a wider window than before.
    void stretch(const PixelRect& source, const StretchWindow& window, bool mirrored, bool linear,
                 std::uint32_t* out, int outPitch);

  private:
    /// Where one output pixel reads along an axis: two neighbours and the weight (of 128) of the
    /// second.
    struct Tap {
        int first;
        int second;
        int weight;
    };
    static Tap linearTap(int sourceSize, std::int64_t fullSize, std::int64_t at);
    static int nearestIndex(int sourceSize, std::int64_t fullSize, std::int64_t at);

    std::vector<Tap> m_columns;
};

} // namespace platform
