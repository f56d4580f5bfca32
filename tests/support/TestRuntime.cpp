/*
 * Sets up and tears down the process-wide state a headless test relies on, and turns game time
 * into whole engine frames. Random numbers, storage, settings and log capture are shared by the
 * process, so each new runtime sets them afresh.
 */
#include "tests/support/TestRuntime.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/Storage.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/TestAccess.h"

#include <cstdlib>
#include <string>

namespace platform {

namespace {
std::filesystem::path makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nightguard-test-XXXXXX").string();
    // mkdtemp replaces the six Xs in place and creates the folder.
    if (!::mkdtemp(pattern.data()))
        return std::filesystem::temp_directory_path() / "nightguard-test";
    return pattern;
}
} // namespace

TestRuntime::TestRuntime(float frameTime, std::uint64_t seed)
    : m_dataDir(makeTempDir()), m_frameTime(frameTime) {
    Random::seed(seed);
    Storage::setDataDir(m_dataDir);
    platform::TestAccess::resetSettings();
    Log::startCapture();
}

TestRuntime::~TestRuntime() {
    // Shut down first, while the log is still captured and the data folder still exists.
    m_engine.shutdown();
    Log::stopCapture();
    std::error_code ec;
    std::filesystem::remove_all(m_dataDir, ec);
}

bool TestRuntime::loadScene(const std::string& name) {
    if (!SceneManager::loadScene(name))
        return false;
    m_engine.flushEndOfFrame();
    return true;
}

void TestRuntime::stepFrames(int count) {
    for (int i = 0; i < count; ++i)
        stepFrame();
}

void TestRuntime::stepSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 1 second at 1/60 gives 60, even if the division
    // lands just below. Tiny spans still step one frame.
    const int frames = static_cast<int>(seconds / m_frameTime + 0.5f);
    stepFrames(frames < 1 ? 1 : frames);
}

std::vector<std::string> TestRuntime::logLines() const {
    return Log::captured();
}
bool TestRuntime::logged(const std::string& needle) const {
    return Log::capturedContains(needle);
}

} // namespace platform
