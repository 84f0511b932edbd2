#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "tests/support/GameTest.h"

using namespace game;

namespace {

int laterListenerCalls = 0;

void ThrowingListener(const funmsg::Payload&) { throw std::runtime_error("listener fault"); }
void LaterListener(const funmsg::Payload&) { ++laterListenerCalls; }

// Sends the message from its Update, as a window or a controller does.
class Sender : public engine::Component {
public:
    void Update() override {
        ++updates;
        UnsafeMsgCenter::Instance().RunListener("probe");
    }
    int updates = 0;
};

class Counter : public engine::Component {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

class BusListenerExceptionTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        laterListenerCalls = 0;
    }
};

// The listener's exception ends that dispatch and reaches the sender, as the bus promises; when the sender is
// a component's hook, the engine stops it there and the frame goes on.
TEST_F(BusListenerExceptionTest, AListenerFaultDuringAFrameStopsAtTheSendersHook) {
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    bus.Register("probe", funmsg::Static(&ThrowingListener));
    bus.Register("probe", funmsg::Static(&LaterListener));
    auto* sender = engine::GameObject::Create("sender")->AddComponent<Sender>();
    auto* next = engine::GameObject::Create("next")->AddComponent<Counter>();
    Step(3);
    EXPECT_EQ(sender->updates, 3);
    EXPECT_EQ(next->updates, 3);
    EXPECT_EQ(laterListenerCalls, 0) << "the exception ended each dispatch";
    const std::vector<std::string> caught = TakeCaughtExceptions();
    ASSERT_EQ(caught.size(), 3u);
    for (const std::string& line : caught) {
        EXPECT_NE(line.find("Update of (anonymous namespace)::Sender on \"sender\": std::runtime_error: listener fault"),
                  std::string::npos)
            << line;
    }
    EXPECT_THROW(bus.RunListener("probe"), std::runtime_error) << "a sender outside a hook still gets it";
}

}  // namespace
