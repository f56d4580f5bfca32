// A headless engine for tests: fixed frame time, seeded random, a fresh temporary data
// directory, captured log lines. Steps frames or seconds of game time.
#pragma once

#include "platform/engine/Engine.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class TestRuntime {
  public:
    explicit TestRuntime(float frameTime = 1.0f / 60.0f, std::uint64_t seed = 1);
    ~TestRuntime();
    TestRuntime(const TestRuntime&) = delete;
    TestRuntime& operator=(const TestRuntime&) = delete;

    Engine& engine() { return m_engine; }
    const std::filesystem::path& dataDir() const { return m_dataDir; }
    float frameTime() const { return m_frameTime; }

    /// Loads a registered scene at once (its awakes and onEnables run now, starts next frame).
    bool loadScene(const std::string& name);
    void stepFrame() { m_engine.frame(m_frameTime); }
    void stepFrames(int count);
    /// Steps whole frames until at least `seconds` of unscaled time have passed.
    void stepSeconds(float seconds);
    /// Steps frames until `pred` holds or `maxFrames` pass; returns whether it held.
    template <class Pred> bool stepUntil(Pred pred, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred())
                return true;
            stepFrame();
        }
        return pred();
    }

    std::vector<std::string> logLines() const;
    bool logged(const std::string& needle) const;

  private:
    std::filesystem::path m_dataDir;
    float m_frameTime;
    Engine m_engine;
};

} // namespace platform
