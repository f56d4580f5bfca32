// The game clock, read once per frame. Game time advances by frame time x time scale; waits,
// delayed calls, physics steps and deltaTime all run on it, so at time scale 0 they stand still.
#pragma once

namespace platform {

struct Time {
    /// Game time in seconds since the run started.
    inline static float time = 0.0f;
    /// Game time of this frame (the physics step inside fixedUpdate).
    inline static float deltaTime = 0.0f;
    /// Frame time before the time scale is applied.
    inline static float unscaledDeltaTime = 0.0f;
    inline static float unscaledTime = 0.0f;
    inline static float timeScale = 1.0f;
    /// The physics step of game time.
    inline static float fixedDeltaTime = 0.02f;
    inline static int frameCount = 0;
    /// The frame rate the window loop paces itself to; 0 or less means as fast as vsync allows.
    inline static int targetFrameRate = 60;

    /// Game time in double precision: what waits and delayed calls compare against.
    inline static double timeExact = 0.0;

    static void reset() {
        time = deltaTime = unscaledDeltaTime = unscaledTime = 0.0f;
        timeScale = 1.0f;
        fixedDeltaTime = 0.02f;
        frameCount = 0;
        targetFrameRate = 60;
        timeExact = 0.0;
    }
};

} // namespace platform
