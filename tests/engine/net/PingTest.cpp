#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "engine/net/Ping.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackWeb.h"

namespace engine {
namespace {

using testing_support::FrameDriver;

class PingTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Ping::ResetForTests();
    }
    void TearDown() override {
        Ping::ResetForTests();
        EngineTest::TearDown();
    }
};

TEST_F(PingTest, AnswersMillisecondsOrNegativeOnTheMainThread) {
    testing_support::LoopbackWeb open;
    ASSERT_TRUE(open.Listening());
    const auto mainThread = std::this_thread::get_id();
    std::map<std::string, int> answers;
    bool offThread = false;
    auto record = [&](std::string name) {
        return [&, name](int ms) {
            if (std::this_thread::get_id() != mainThread) offThread = true;
            answers[name] = ms;
        };
    };
    Ping::Start("127.0.0.1", open.Port(), 2000, record("open"));
    Ping::Start("localhost", open.Port(), 2000, record("by name"));
    Ping::Start("127.0.0.1", net_testing::ClosedPort(), 2000, record("closed"));
    Ping::Start("127.0.0.1", 0, 2000, record("bad port"));
    Ping::Start("", 80, 2000, record("no host"));
    const auto cancelled = Ping::Start("127.0.0.1", open.Port(), 2000, record("cancelled"));
    EXPECT_TRUE(Ping::Cancel(cancelled));
    EXPECT_TRUE(answers.empty());  // never within the call

    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return answers.size() == 5 && Ping::Measuring() == 0; }));
    Step();  // what the last threads queued, the cancelled one's answer included
    EXPECT_GE(answers["open"], 0);
    EXPECT_GE(answers["by name"], 0);
    EXPECT_LT(answers["closed"], 0);
    EXPECT_LT(answers["bad port"], 0);
    EXPECT_LT(answers["no host"], 0);
    EXPECT_EQ(answers.count("cancelled"), 0u);
    EXPECT_FALSE(offThread);
    EXPECT_EQ(Ping::Pending(), 0u);
}

}  // namespace
}  // namespace engine
