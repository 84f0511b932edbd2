/*
 * Tests when log lines reach the console by pointing the console at a file and reading that file
 * back. Lines are held until a flush, an error, switching the console off, or a large enough
 * backlog writes them out. The fixture redirects global logger state, so its tear-down must put it
 * back for later tests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The program's console: lines wait for the end of the frame, an error takes everything out at once, and
// sinks (what tests capture) see each line as it is written.
class BufferedConsoleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // dataDir comes from the base fixture, so its SetUp has to run first.
        path_ = (std::filesystem::path(dataDir) / "console.txt").string();
        stream_ = std::fopen(path_.c_str(), "w");
        ASSERT_NE(stream_, nullptr);
        Log::SetConsoleOutput(stream_, true);
        Log::SetConsole(true);
    }
    void TearDown() override {
        // Switching off writes out what still waits, so it comes while the stream is open. The
        // logger is then pointed back at stderr before the file closes, or it would keep a closed
        // stream.
        Log::SetConsole(false);
        Log::SetConsoleOutput(stderr, false);
        std::fclose(stream_);
        EngineTest::TearDown();
    }
    std::string Printed() const {
        // Opens the file separately, so it sees only text that has left the stream's own buffer
        // too.
        std::ifstream in(path_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string path_;
    std::FILE* stream_ = nullptr;
};

TEST_F(BufferedConsoleTest, LinesWaitForTheFlushAndAnErrorWritesAtOnce) {
    Log::Info("first");
    Log::Warning("second");
    EXPECT_EQ(Printed(), "") << "nothing reaches the terminal before the frame ends";
    EXPECT_TRUE(log.Contains("first") && log.Contains("second")) << "a sink sees each line at once";

    Log::Flush();
    EXPECT_EQ(Printed(), "[info] first\n[warning] second\n");

    Log::Info("third");
    Log::Error("broken");
    EXPECT_EQ(Printed(), "[info] first\n[warning] second\n[info] third\n[error] broken\n")
        << "an error comes out at once, after what waited before it";

    Log::Info("fourth");
    Log::SetConsole(false);
    Log::Info("unprinted");
    EXPECT_EQ(Printed(), "[info] first\n[warning] second\n[info] third\n[error] broken\n[info] fourth\n")
        << "switching the console off writes what waited and prints nothing more";
}

TEST_F(BufferedConsoleTest, ALongStretchWithoutFramesStaysBounded) {
    const std::string line(1000, 'x');
    for (int i = 0; i < 200; ++i) Log::Info(line);
    const std::string printed = Printed();
    EXPECT_GT(printed.size(), 100u * 1000u) << "most of it was written without a flush";
    EXPECT_LT(printed.size(), 200u * 1008u) << "the tail still waits for the flush";
    Log::Flush();
    // Each line grows by 8 characters, 7 for "[info] " and 1 for the newline, so the full output
    // is 200 * 1008 = 201600 characters with nothing lost or doubled.
    EXPECT_EQ(Printed().size(), 200u * (line.size() + 8));
}

}  // namespace
