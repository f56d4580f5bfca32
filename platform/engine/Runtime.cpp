/*
 * Drives the engine frame by frame until a quit flag, a frame limit or a stop signal ends the run.
 * Each pass takes a fixed frame time when headless or a measured one otherwise, hands it to the
 * engine, records the CPU time spent, and in a windowed run waits out the rest of the frame's
 * budget. The quit flag and the recorded times are shared by all Runtime objects. Measuring must
 * come before pacing, since pacing counts from the instant the measurement stored.
 */
#include "platform/engine/Runtime.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/FrameTrace.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <thread>

namespace platform {

namespace {
bool g_quit = false;
FrameTimes g_frameTimes;
// Set by the signal handler, read by the loop: nothing else is safe inside a handler.
volatile std::sig_atomic_t g_signal = 0;

// Stores the number only; run() turns it into the quit flag and a log line once the frame in
// progress has finished.
extern "C" void onStopSignal(int signal) {
    g_signal = signal;
}

/// SIGINT and SIGTERM end the run like a closed window for as long as it lives; the handlers
/// that were there before come back afterwards.
class StopSignals {
  public:
    StopSignals() {
        // A signal kept from an earlier run would otherwise end this one after its first frame.
        g_signal = 0;
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, &m_oldInt);
        ::sigaction(SIGTERM, &action, &m_oldTerm);
    }
    ~StopSignals() {
        ::sigaction(SIGINT, &m_oldInt, nullptr);
        ::sigaction(SIGTERM, &m_oldTerm, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

  private:
    struct sigaction m_oldInt {};
    struct sigaction m_oldTerm {};
};

const char* signalName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

double threadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

std::uint64_t nowNanos() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}
} // namespace

Runtime::Runtime(RuntimeOptions options) : m_options(options) {
    // Cleared here and not in run(), so a quit requested between construction and run() means no
    // frame is run.
    g_quit = false;
    Random::seed(options.seed);
}

Runtime::~Runtime() = default;

void Runtime::requestQuit() {
    g_quit = true;
}
bool Runtime::quitRequested() {
    return g_quit;
}

const FrameTimes& Runtime::frameTimes() {
    return g_frameTimes;
}

bool Runtime::startScene(const std::string& name) {
    if (!SceneManager::loadScene(name))
        return false;
    m_engine.flushEndOfFrame();
    return true;
}

float Runtime::measureFrameTime() {
    const std::uint64_t now = nowNanos();
    // Zero marks the first frame of a run, which has no earlier instant to measure from. Later, a
    // gap of 20,000,000 ns gives 0.02 s, and a stall of 3 s is cut to 0.1 s below.
    const float dt = m_lastTicks == 0 ? 1.0f / 60.0f : static_cast<float>(now - m_lastTicks) * 1e-9f;
    m_lastTicks = now;
    return std::clamp(dt, 0.0f, kMaxFrameTime);
}

void Runtime::pace() {
    // Vsync usually paces the loop; this keeps to the target rate when it does not (offscreen,
    // a display at 144 Hz, vsync off). Game speed comes from measured time either way.
    if (Time::targetFrameRate <= 0)
        return;
    const auto budget = static_cast<std::uint64_t>(1e9 / Time::targetFrameRate);
    const std::uint64_t elapsed = nowNanos() - m_lastTicks;
    // At a target of 60 the budget is 16,666,666 ns; with 10,000,000 gone this sleeps 6,166,666
    // and the yield loop covers the last half millisecond, as a sleep may overshoot. Adding the
    // margin on the left keeps the unsigned subtraction from wrapping after an overrun.
    if (elapsed + 500'000 < budget)
        std::this_thread::sleep_for(std::chrono::nanoseconds(budget - elapsed - 500'000));
    while (nowNanos() - m_lastTicks < budget)
        std::this_thread::yield();
}

void Runtime::run() {
    const StopSignals stopSignals;
    int frames = 0;
    m_lastTicks = 0;
    g_frameTimes.clear();
    FrameTrace::beginRun(m_options.maxFrames);
    while (!g_quit && (m_options.maxFrames <= 0 || frames < m_options.maxFrames)) {
        const float dt = m_options.headless ? m_options.fixedFrameTime : measureFrameTime();
        const double cpuBefore = threadCpuMs();
        m_engine.frame(dt);
        const double cpuMs = threadCpuMs() - cpuBefore;
        g_frameTimes.add(cpuMs);
        FrameTrace::endFrame(cpuMs);
        ++frames;
        if (!m_options.headless)
            pace();
        if (g_signal != 0 && !g_quit) {
            log::info("{} received; ending the run as if the window were closed", signalName(g_signal));
            g_quit = true;
        }
    }
    FrameTrace::endRun();
    log::info("run ended after {} frame{}", frames, frames == 1 ? "" : "s");
}

} // namespace platform
