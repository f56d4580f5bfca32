// The reference screen: drawing, the UI and input all place screen points on one 1280 x 720
// screen (x right, y up, origin bottom-left), which the window shows letterboxed to 16:9.
// The core room holds it because input, render and ui all read it.
#pragma once

namespace platform {

struct ReferenceScreen {
    static constexpr float kWidth = 1280.0f;
    static constexpr float kHeight = 720.0f;
    static constexpr float kAspect = kWidth / kHeight;
};

} // namespace platform
