#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/support/FrameDriver.h"

namespace testing_support {

// Every test starts from a fresh engine: no objects, clocks at zero, an empty data folder of its own, default
// application facts and settings, a fixed random seed, and the log captured instead of printed.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void Step(int frames = 1, float seconds = FrameDriver::kFrame) { FrameDriver::Step(frames, seconds); }

    std::string dataDir;
    engine::LogCapture log;
};

}  // namespace testing_support
