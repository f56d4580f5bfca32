// The frame loop: headless with a fixed frame time, or paced by a window (the drawing layer
// supplies the window as a System and tells the loop when the user closes it).
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/FrameTimes.h"

#include <cstdint>
#include <string>

namespace platform {

struct RuntimeOptions {
    bool headless = true;
    /// Frame time of a headless run.
    float fixedFrameTime = 1.0f / 60.0f;
    /// Ends the run after this many frames; 0 runs until quit.
    int maxFrames = 0;
    std::uint64_t seed = 1;
};

class Runtime {
  public:
    /// The longest frame a windowed run accepts, so a stall never turns into a leap.
    static constexpr float kMaxFrameTime = 0.1f;

    explicit Runtime(RuntimeOptions options);
    ~Runtime();

    Engine& engine() { return m_engine; }
    const RuntimeOptions& options() const { return m_options; }

    /// Loads the first scene at once, so it exists before the first frame.
    bool startScene(const std::string& name);
    /// Runs frames until quit is requested or maxFrames is reached.
    void run();
    /// One frame of `frameTime` seconds.
    void frame(float frameTime) { m_engine.frame(frameTime); }

    /// CPU time of each frame of the current or last run(), pacing excluded (the run report's
    /// percentiles).
    static const FrameTimes& frameTimes();

    /// Asks the loop to end after the current frame (window closed, exit button).
    static void requestQuit();
    static bool quitRequested();

  private:
    float measureFrameTime();
    void pace();

    RuntimeOptions m_options;
    Engine m_engine;
    std::uint64_t m_lastTicks = 0;
};

} // namespace platform
