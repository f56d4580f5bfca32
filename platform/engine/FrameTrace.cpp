/*
 * Gathers event counts frame by frame and writes them out as one table when the run ends.
 * beginRun() decides whether tracing is on; from then on note() adds to one shared set of counts,
 * which endFrame() copies into a row and zeroes for the next frame. endRun() switches tracing off
 * before it opens the file.
 */
#include "platform/engine/FrameTrace.h"

#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace platform {

namespace {
constexpr const char* kColumns[] = {
    "physicsSteps",      "starts",   "activations",    "deactivations", "destroys", "orderRebuilds",
    "orderedBehaviours", "contacts", "routineResumes", "delayedCalls",  "sounds",   "texts"};
// Checks only the number of names; their order must match FrameEvent by hand.
static_assert(std::size(kColumns) == static_cast<std::size_t>(FrameEvent::count));
} // namespace

void FrameTrace::beginRun(int frames) {
    const char* file = std::getenv("NIGHTGUARD_FRAME_TRACE");
    s_on = file && *file;
    if (!s_on)
        return;
    s_file = file;
    s_rows.clear();
    s_rows.reserve(static_cast<std::size_t>(frames > 0 ? frames : 200'000));
    s_counts.fill(0);
}

void FrameTrace::endFrame(double cpuMs) {
    if (!s_on)
        return;
    // Once the reserved rows are full, later frames are dropped so that the vector never
    // reallocates during the run.
    if (s_rows.size() < s_rows.capacity())
        s_rows.push_back({cpuMs, s_counts});
    s_counts.fill(0);
}

void FrameTrace::endRun() {
    if (!s_on)
        return;
    s_on = false;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(s_file.c_str(), "w"), &std::fclose);
    if (!out) {
        log::error("the frame trace cannot be written to {}", s_file);
        return;
    }
    std::fputs("frame\tcpuMs", out.get());
    for (const char* c : kColumns)
        std::fprintf(out.get(), "\t%s", c);
    std::fputc('\n', out.get());
    for (std::size_t i = 0; i < s_rows.size(); ++i) {
        std::fprintf(out.get(), "%zu\t%.4f", i, s_rows[i].cpuMs);
        for (std::uint32_t n : s_rows[i].counts)
            std::fprintf(out.get(), "\t%u", n);
        std::fputc('\n', out.get());
    }
    log::info("frame trace of {} frames written to {}", s_rows.size(), s_file);
}

} // namespace platform
