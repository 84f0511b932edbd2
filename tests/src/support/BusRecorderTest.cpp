/*
 * Checks the recorder that other tests use to observe the message bus. Send pushes messages
 * through the real UnsafeMsgCenter, and the recorder turns those it listens for into text entries
 * while keeping the raw payload and game time. The second test covers its lifetime, as the center
 * is shared and leftover listeners would reach later tests.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/GameTest.h"

namespace testing_support {
namespace {

using game::UnsafeMsgCenter;

class BusRecorderTest : public GameTest {
protected:
    // Without a payload the std::any is empty, and the entry is then the bare message name.
    static void Send(const std::string& name, const std::any& payload = {}) {
        UnsafeMsgCenter::Instance().RunListener(name, payload);
    }
};

TEST_F(BusRecorderTest, RecordsOnlyItsMessagesInOrderWithTheirPayloadsAndTimes) {
    BusRecorder bus({"a", "b"});
    Send("a", true);
    Step(3);
    Send("other", 5);
    Send("b", 7);
    Send("a", std::string("text"));
    Send("b", game::MicData{"music/coin", false});
    Send("a", 1.5f);  // a payload without a text form
    Send("b");

    EXPECT_EQ(bus.Entries(), (std::vector<std::string>{"a:true", "b:7", "a:text", "b:music/coin", "a", "b"}));
    EXPECT_EQ(bus.Names(), (std::vector<std::string>{"a", "b", "a", "b", "a", "b"}));
    EXPECT_TRUE(bus.Saw("b:7"));
    EXPECT_FALSE(bus.Saw("b:music")) << "an entry is matched whole";
    EXPECT_EQ(bus.Count("a"), 3u);
    EXPECT_EQ(bus.Count(), 6u);
    EXPECT_EQ(bus.Values<int>("b"), std::vector<int>{7});
    // Without a name, Values looks through the recorded messages of both names and keeps those
    // whose payload has the asked type.
    EXPECT_EQ(bus.Values<float>(), std::vector<float>{1.5f});
    // Last picks the newest message first and checks its type afterwards; it does not search back
    // to the earlier bool.
    EXPECT_EQ(bus.Last<bool>("a"), std::nullopt) << "the last \"a\" carried a float";
    EXPECT_EQ(bus.Last<int>("b"), std::nullopt) << "the last \"b\" carried nothing";
    EXPECT_EQ(bus.Last<std::string>("nothing"), std::nullopt);
    EXPECT_FALSE(bus.Messages().back().payload.has_value());
    EXPECT_DOUBLE_EQ(bus.Messages()[0].gameTime, 0);
    EXPECT_GT(bus.Messages()[1].gameTime, 0) << "recorded after three frames";

    bus.Clear();
    EXPECT_TRUE(bus.Empty());
    Send("a", 2);
    EXPECT_EQ(bus.Last<int>(), 2);
}

TEST_F(BusRecorderTest, TakesItsListenersAwayWhenItGoesAndLeavesOthers) {
    auto& center = UnsafeMsgCenter::Instance();
    BusRecorder outer({"a"});
    {
        // The inner scope ends this recorder while the outer one still listens to "a", so removal
        // must be per recorder and not per name.
        BusRecorder inner({"a", "b"});
        EXPECT_EQ(center.ListenerCount("a"), 2u);
        Send("a");
        EXPECT_EQ(inner.Count(), 1u);
    }
    EXPECT_EQ(center.ListenerCount("a"), 1u);
    EXPECT_EQ(center.ListenerCount("b"), 0u);
    Send("a");
    Send("b");
    EXPECT_EQ(outer.Count(), 2u);
}

}  // namespace
}  // namespace testing_support
