#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "engine/core/AppLoop.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Asks the program to stop from inside its `stopAt`-th Update, by Application::Quit or by a stop signal.
class Stopper : public Component {
public:
    int stopAt = 3;
    bool bySignal = false;
    int updates = 0;
    int quitNotices = 0;
    void Update() override {
        if (++updates != stopAt) return;
        if (bySignal) {
            std::raise(SIGINT);
        } else {
            Application::Quit();
        }
    }
    void OnApplicationQuit() override { ++quitNotices; }
};

class AppLoopTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        std::signal(SIGINT, SIG_DFL);
        // Back to the default, so that only the fixture's own set-up ignores a broken pipe in the next test.
        std::signal(SIGPIPE, SIG_DFL);
        Application::ClearQuit();
        EngineTest::TearDown();
    }
};

TEST_F(AppLoopTest, QuitAndStopSignalBothEndTheLoopAfterTheCurrentFrame) {
    Application::SetTargetFrameRate(1000);
    AppLoop::InstallSignalHandlers();
    for (bool bySignal : {false, true}) {
        World::Instance().Reset();
        Application::ClearQuit();
        auto* stopper = GameObject::Create("stopper")->AddComponent<Stopper>();
        stopper->bySignal = bySignal;
        AppLoopOptions bounded;
        bounded.maxFrames = 50;
        EXPECT_EQ(AppLoop::Run(bounded), 3) << (bySignal ? "signal" : "Quit");
        EXPECT_TRUE(Application::QuitRequested());
        EXPECT_EQ(stopper->quitNotices, 1);
    }
}

// A write that meets a closed reader (a pipe here, a reset connection in the HTTP library, which writes
// without MSG_NOSIGNAL) fails with EPIPE in the game's process, and in every test's, whose fixture ignores
// the signal as the game does: a suite that drives the game's requests is not ended by one.
TEST_F(AppLoopTest, AWriteToAClosedReaderIsAnErrorNotTheProcesssEnd) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    errno = 0;
    EXPECT_EQ(write(ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    close(ends[1]);
}

}  // namespace
