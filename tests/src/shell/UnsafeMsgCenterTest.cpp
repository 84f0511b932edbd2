#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "src/shell/MessageDefine.h"
#include "src/shell/UnsafeMsgCenter.h"
#include "tests/support/GameTest.h"

using namespace game;

namespace {

std::vector<std::string> calls;

struct Listener {
    explicit Listener(std::string n) : name(std::move(n)) {}
    std::string name;
    funmsg removeOnCall;  // when set, removed from "m" during its own call
    funmsg addOnCall;
    std::string nestedName;

    void OnMsg(const funmsg::Payload& p) {
        const int* v = PayloadAs<int>(p);
        calls.push_back(name + (v ? ":" + std::to_string(*v) : ""));
        if (removeOnCall) UnsafeMsgCenter::Instance().Remove("m", removeOnCall);
        if (addOnCall) UnsafeMsgCenter::Instance().Register("m", addOnCall);
        if (!nestedName.empty()) {
            auto n = std::move(nestedName);
            UnsafeMsgCenter::Instance().RunListener(n);
        }
    }
    void Other(const funmsg::Payload&) { calls.push_back(name + ".other"); }
    funmsg F() { return funmsg::Bind(this, &Listener::OnMsg); }
};

class UnsafeMsgCenterTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        calls.clear();
    }
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
};

TEST_F(UnsafeMsgCenterTest, DispatchesInRegistrationOrderWithPayload) {
    Listener a("a"), b("b");
    bus.Register("m", a.F());
    bus.Register("m", b.F());
    bus.Register("m", funmsg::Bind(&a, &Listener::Other));
    bus.RunListener("m", 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "b:7", "a.other"}));
    calls.clear();
    bus.RunListener("M");
    bus.RunListener("never");
    EXPECT_TRUE(calls.empty()) << "names are case-sensitive; unknown names do nothing";
}

TEST_F(UnsafeMsgCenterTest, DuplicateRegistrationRunsTwiceAndOneRemoveTakesBoth) {
    Listener a("a"), b("b");
    bus.Register("m", a.F());
    bus.Register("m", b.F());
    bus.Register("m", a.F());
    bus.RunListener("m");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
    calls.clear();
    bus.Remove("m", a.F());  // a callback made anew equals the registered one
    bus.RunListener("m");
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));

    bus.Remove("unknown", a.F());
    EXPECT_FALSE(bus.HasEntry("unknown")) << "Remove creates no entry";
    bus.Remove("m", b.F());
    EXPECT_TRUE(bus.HasEntry("m")) << "an emptied entry stays";
    bus.Register("m", funmsg());
    EXPECT_EQ(bus.ListenerCount("m"), 0u) << "a null listener is ignored";
}

TEST_F(UnsafeMsgCenterTest, ChangesDuringDispatchAffectOnlyLaterDispatches) {
    Listener a("a"), b("b"), late("late");
    a.removeOnCall = b.F();  // b is removed by a, but still runs in this dispatch
    a.addOnCall = late.F();  // late does not run in this dispatch
    bus.Register("m", a.F());
    bus.Register("m", b.F());
    bus.RunListener("m");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    a.removeOnCall = a.F();  // removes itself
    a.addOnCall = funmsg();
    bus.RunListener("m");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
    calls.clear();
    bus.RunListener("m");
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST_F(UnsafeMsgCenterTest, NestedDispatchFinishesBeforeTheOuterGoesOn) {
    Listener a("a"), b("b"), inner("inner");
    a.nestedName = "n";
    bus.Register("m", a.F());
    bus.Register("m", b.F());
    bus.Register("n", inner.F());
    bus.RunListener("m");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "inner", "b"}));
}

TEST_F(UnsafeMsgCenterTest, MessageDefineHolds256NamesEqualToThemselves) {
    EXPECT_EQ(MessageDefine::All.size(), 256u);
    std::set<std::string_view> unique(MessageDefine::All.begin(), MessageDefine::All.end());
    EXPECT_EQ(unique.size(), 256u);
    EXPECT_STREQ(MessageDefine::Msg_CoinUpdate, "Msg_CoinUpdate");
    EXPECT_STREQ(MessageDefine::CLOSE_MENU, "CLOSE_MENU");
    EXPECT_EQ(MessageDefine::All.front(), "PLAY_EFFECT");
    EXPECT_EQ(MessageDefine::All.back(), "Msg_GetAsymmetricMatchInfo");
}

}  // namespace
