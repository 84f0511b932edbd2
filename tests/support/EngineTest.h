#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/FrameDriver.h"

namespace testing_support {

// Every test starts from a fresh engine: no objects, clocks at zero, an empty data folder of its own, default
// application facts and settings, a fixed random seed, and the log captured instead of printed. An exception
// the engine caught in game code fails the test unless the test takes it with TakeCaughtExceptions.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void Step(int frames = 1, float seconds = FrameDriver::kFrame) { FrameDriver::Step(frames, seconds); }

    // The caught-exception log lines since the last take, which are then no longer a failure.
    std::vector<std::string> TakeCaughtExceptions();
    // A test failure for each caught exception not taken; TearDown runs it.
    void ExpectNoCaughtExceptions();

    std::string dataDir;
    engine::LogCapture log;

private:
    engine::LogCapture hookFaults_;  // apart from `log`, which tests clear
};

}  // namespace testing_support
