/*
 * Runs a small scene with frame tracing on, then reads the trace back and checks what its rows
 * counted. The path goes in through an environment variable, which has to be set before beginRun;
 * a stepped frame is closed by endFrame with its CPU time, and endRun comes before the file is
 * read. The same calls are then made without a path, where tracing must stay off and leave no
 * file.
 */
#include "platform/engine/FrameTrace.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "tests/support/TestRuntime.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

class Idle : public Behaviour {};

// Two behaviours on two objects, so that the first row has two starts to count and A1 can be
// switched off without touching A.
void buildPair(Scene& s) {
    auto& a = s.createRoot("A");
    a.addBehaviour<Idle>();
    a.createChild("A1").addBehaviour<Idle>();
}

/// The trace's rows as column name → value.
std::vector<std::map<std::string, std::string>> readTrace(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::vector<std::string> names;
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> cells;
        for (std::string cell; std::getline(fields, cell, '\t');)
            cells.push_back(cell);
        // The first line is the header: its cells become the keys for the rows that follow.
        if (names.empty()) {
            names = cells;
            continue;
        }
        auto& row = rows.emplace_back();
        // A row shorter than the header lacks the last keys, and at() in the tests then throws
        // instead of comparing an empty value.
        for (std::size_t i = 0; i < cells.size() && i < names.size(); ++i)
            row[names[i]] = cells[i];
    }
    return rows;
}

class FrameTraceRun : public testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::remove(file);
        SceneManager::registerScene("frame-trace-pair", buildPair);
        ASSERT_TRUE(rt.loadScene("frame-trace-pair"));
    }
    void TearDown() override {
        unsetenv("NIGHTGUARD_FRAME_TRACE");
        std::filesystem::remove(file);
    }
    // The process id keeps test runs going on at the same time from writing to and removing one
    // another's file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("nightguard-frame-trace-" + std::to_string(::getpid()) + ".tsv");
    TestRuntime rt;
};

TEST_F(FrameTraceRun, EachRowCountsWhatItsFrameDidAndRowsPastTheReserveAreDropped) {
    setenv("NIGHTGUARD_FRAME_TRACE", file.c_str(), 1);
    FrameTrace::beginRun(2);
    ASSERT_TRUE(FrameTrace::on());
    rt.stepFrame(); // 1/60 s: no physics step yet; both behaviours start
    FrameTrace::endFrame(1.5);
    // This happens between two frames: the first row is already closed with 0 deactivations, so
    // the second one has to count it.
    SceneObject::findByName("A1")->setActive(false);
    rt.stepFrame(); // 2/60 s: one 0.02 s step
    FrameTrace::endFrame(0.25);
    rt.stepFrame();
    FrameTrace::endFrame(9.0); // a third row, past the two reserved
    FrameTrace::endRun();
    EXPECT_FALSE(FrameTrace::on());

    const auto rows = readTrace(file);
    ASSERT_EQ(rows.size(), 2u);
    const std::map<std::string, std::string> first = {
        {"frame", "0"}, {"cpuMs", "1.5000"}, {"physicsSteps", "0"}, {"starts", "2"}, {"deactivations", "0"}};
    const std::map<std::string, std::string> second = {
        {"frame", "1"}, {"cpuMs", "0.2500"}, {"physicsSteps", "1"}, {"starts", "0"}, {"deactivations", "1"}};
    for (const auto& [column, value] : first)
        EXPECT_EQ(rows[0].at(column), value) << column;
    for (const auto& [column, value] : second)
        EXPECT_EQ(rows[1].at(column), value) << column;
}

TEST_F(FrameTraceRun, WithoutTheVariableNothingIsCountedOrWritten) {
    // A variable that is set but empty must mean the same as one that is not set.
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        if (value)
            setenv("NIGHTGUARD_FRAME_TRACE", value, 1);
        else
            unsetenv("NIGHTGUARD_FRAME_TRACE");
        FrameTrace::beginRun(10);
        EXPECT_FALSE(FrameTrace::on());
        rt.stepFrame();
        FrameTrace::endFrame(1.0);
        FrameTrace::endRun();
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

} // namespace
