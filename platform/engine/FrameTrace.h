// What happened in each frame of a run, beside its CPU time: a diagnostic for finding out what
// the slowest frames share. Off unless the run was started with NIGHTGUARD_FRAME_TRACE=FILE in
// its environment; then every frame's row is kept in memory (reserved at the start, so the trace
// itself allocates nothing per frame) and written to FILE as tab-separated text when the run ends.
//
// note() is one test of a flag when tracing is off: it may sit in any hot path.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// The things a frame counts. New ones go before `count`, with a column name in FrameTrace.cpp.
enum class FrameEvent : std::uint8_t {
    physicsStep,
    start,             // a behaviour's first start
    activation,        // an object switched on in the hierarchy
    deactivation,      // an object switched off in the hierarchy
    destroy,           // an object removed at the end of the frame
    orderRebuild,      // the engine walked the scene again for its update order
    orderedBehaviours, // behaviours walked by those rebuilds
    contact,           // a contact event dispatched after a physics step
    routineResume,
    delayedCall,
    sound, // a one-shot or a source started
    text,  // a text laid out again
    count
};

class FrameTrace {
  public:
    /// Starts tracing when NIGHTGUARD_FRAME_TRACE names a file; `frames` rows are reserved.
    static void beginRun(int frames);
    static bool on() { return s_on; }
    static void note(FrameEvent e, std::uint32_t n = 1) {
        if (s_on)
            s_counts[static_cast<std::size_t>(e)] += n;
    }
    /// Closes the frame's row with its CPU time in milliseconds.
    static void endFrame(double cpuMs);
    /// Writes the rows (frame, CPU ms, one column per event) and stops tracing.
    static void endRun();

  private:
    static constexpr std::size_t kEvents = static_cast<std::size_t>(FrameEvent::count);
    struct Row {
        double cpuMs;
        std::array<std::uint32_t, kEvents> counts;
    };
    static inline bool s_on = false;
    static inline std::array<std::uint32_t, kEvents> s_counts{};
    static inline std::vector<Row> s_rows;
    static inline std::string s_file;
};

} // namespace platform
