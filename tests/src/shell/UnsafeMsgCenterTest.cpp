/*
 * Drives the message bus through its singleton: callbacks are registered under text names,
 * RunListener calls them in turn, and the outcome is read from call records, listener counts and
 * the captured log. Listener is a plain object that records its calls and can change the bus from
 * inside one, while ListeningComponent belongs to an engine object, so its listener can lose its
 * owner. Dispatch is synchronous, so a record is complete when RunListener returns. Tests clear
 * the records between dispatches, so each expectation covers only what ran since the last clear.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "tests/support/GameTest.h"

using namespace game;

namespace {

// Written by Listener alone; components record into a vector of the test's own instead.
std::vector<std::string> calls;

// A recorder whose fields are read during the call, so a test can change what it does between two
// dispatches without registering it again.
struct Listener {
    explicit Listener(std::string n) : name(std::move(n)) {}
    std::string name;
    funmsg removeOnCall;  // when set, removed from "m" during its own call
    // When set, registered under "m" on each call. It is not cleared afterwards, so every further
    // dispatch adds one more copy until the test resets it.
    funmsg addOnCall;
    // When not empty, dispatched without a payload from inside the next call, once.
    std::string nestedName;

    // Records "name:value" if the payload holds an int, and the bare name if there is no payload
    // or it has another type: 7 sent to "a" gives "a:7". The record is written before the bus is
    // touched, so whatever a nested dispatch records comes after it.
    void OnMsg(const funmsg::Payload& p) {
        const int* v = PayloadAs<int>(p);
        calls.push_back(name + (v ? ":" + std::to_string(*v) : ""));
        if (removeOnCall) UnsafeMsgCenter::Instance().Remove("m", removeOnCall);
        if (addOnCall) UnsafeMsgCenter::Instance().Register("m", addOnCall);
        if (!nestedName.empty()) {
            // Moved out before the dispatch, so that a repeated call finds the name empty and
            // starts no further one.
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
        // The list is global and outlives a test, so records of the previous one would show up
        // here.
        calls.clear();
    }
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
};

TEST_F(UnsafeMsgCenterTest, DispatchesInRegistrationOrderWithPayload) {
    Listener a("a"), b("b");
    bus.Register("m", a.F());
    bus.Register("m", b.F());
    // Another method of the same object is a listener of its own. It ignores the payload, hence
    // "a.other" without the 7.
    bus.Register("m", funmsg::Bind(&a, &Listener::Other));
    bus.RunListener("m", 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "b:7", "a.other"}));
    calls.clear();
    bus.RunListener("M");
    bus.RunListener("never");
    EXPECT_TRUE(calls.empty()) << "names are case-sensitive; unknown names do nothing";
}

// The list goes from a, b, a to just b with one Remove, and to empty once b is removed too. Having
// no listeners and having no entry are therefore two different states, told apart by ListenerCount
// and HasEntry.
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

// The first dispatch walks a, b while a's call turns the registered list into a, late. The second
// walks a, late while a removes itself, which leaves late alone for the third.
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
    // Without this reset a would register late a second time, and the third dispatch would record
    // it twice.
    a.addOnCall = funmsg();
    bus.RunListener("m");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
    calls.clear();
    bus.RunListener("m");
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

// New names made during a dispatch move the bus's own storage; the running dispatch keeps its list.
TEST_F(UnsafeMsgCenterTest, NamesRegisteredDuringADispatchLeaveItWhole) {
    // Makes 64 new entries, new0 to new63, within one call. It records nothing itself, so only a
    // and b appear for the dispatch of "m".
    struct Registrar {
        Listener* target;
        void On(const funmsg::Payload&) {
            for (int i = 0; i < 64; ++i)
                UnsafeMsgCenter::Instance().Register("new" + std::to_string(i), target->F());
        }
    };
    Listener a("a"), b("b"), fresh("fresh");
    Registrar registrar{&fresh};
    bus.Register("m", a.F());
    bus.Register("m", funmsg::Bind(&registrar, &Registrar::On));
    bus.Register("m", b.F());
    bus.RunListener("m", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1"}));
    calls.clear();
    // Checks both ends of the range. The names were built as temporary strings in the loop and are
    // gone by now, so the bus must hold their text itself.
    bus.RunListener("new63", 2);
    bus.RunListener(std::string("new0"), 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"fresh:2", "fresh:3"}));
}

// The dispatch of "n" runs inside a's call, so inner is recorded before control returns to the
// outer list and reaches b.
TEST_F(UnsafeMsgCenterTest, NestedDispatchFinishesBeforeTheOuterGoesOn) {
    Listener a("a"), b("b"), inner("inner");
    a.nestedName = "n";
    bus.Register("m", a.F());
    bus.Register("m", b.F());
    bus.Register("n", inner.F());
    bus.RunListener("m");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "inner", "b"}));
}

// By the time the thrower runs, a has already changed the registered list to a, thrower, b, late.
// The exception reaches the caller and b is skipped, but that registration stands: with the
// thrower removed, the next dispatch runs a, b, late.
TEST_F(UnsafeMsgCenterTest, AListenerThatThrowsEndsTheDispatchAndLeavesTheBusWhole) {
    struct Thrower {
        void On(const funmsg::Payload&) { throw std::runtime_error("listener failed"); }
    } thrower;
    Listener a("a"), b("b"), late("late");
    a.addOnCall = late.F();  // replaces the list the failing dispatch walks
    bus.Register("m", a.F());
    bus.Register("m", funmsg::Bind(&thrower, &Thrower::On));
    bus.Register("m", b.F());
    EXPECT_THROW(bus.RunListener("m", 1), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1"})) << "listeners after the failing one do not run";
    calls.clear();
    a.addOnCall = funmsg();
    bus.Remove("m", funmsg::Bind(&thrower, &Thrower::On));
    bus.RunListener("m", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:2", "b:2", "late:2"}));
}

TEST_F(UnsafeMsgCenterTest, ConstantsAndTextNamesMeetInOneEntry) {
    Listener byConstant("constant"), byText("text");
    // The constant and the string lead to the same list, so each way of naming the message below
    // runs both listeners, in registration order.
    bus.Register(MessageDefine::Msg_CoinUpdate, byConstant.F());
    bus.Register(std::string("Msg_CoinUpdate"), byText.F());
    char buffer[32] = "Msg_CoinUpdate";  // the same text at another address
    bus.RunListener(buffer, 1);
    bus.RunListener(MessageDefine::Msg_CoinUpdate, 2);
    bus.RunListener(std::string_view("Msg_CoinUpdate"), 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"constant:1", "text:1", "constant:2", "text:2", "constant:3",
                                               "text:3"}));
    calls.clear();

    // A pointer into a constant is its text from there on, not the constant; a reused buffer is read anew.
    Listener tail("tail");
    bus.Register("CoinUpdate", tail.F());
    // Skips the four characters "Msg_", so the name looked up is "CoinUpdate" and only tail is
    // called.
    bus.RunListener(MessageDefine::Msg_CoinUpdate + 4);
    // The address is the one dispatched above, but the text is now a name without listeners. A
    // lookup that remembered the address would call the two coin listeners again.
    std::snprintf(buffer, sizeof buffer, "%s", "Msg_CashUpdate");
    bus.RunListener(buffer);
    // A null name runs no listener, just like an unknown one.
    const char* none = nullptr;
    bus.RunListener(none);
    EXPECT_EQ(calls, (std::vector<std::string>{"tail"}));
    EXPECT_EQ(bus.ListenerCount(MessageDefine::Msg_CoinUpdate), 2u);
    // This name was dispatched from the buffer a moment ago, so the check also shows that a
    // dispatch makes no entry.
    EXPECT_FALSE(bus.HasEntry(MessageDefine::Msg_CashUpdate)) << "a constant has no entry before a Register";
}

// The running dispatch keeps its own list, so after is still called although the bus was emptied
// before its turn. The second dispatch finds no entry, and the number of records stays at 1.
TEST_F(UnsafeMsgCenterTest, DisposeDuringADispatchLetsItFinishAndEmptiesTheBus) {
    struct Disposer {
        void On(const funmsg::Payload&) { UnsafeMsgCenter::Instance().Dispose(); }
    } disposer;
    Listener after("after");
    bus.Register("m", funmsg::Bind(&disposer, &Disposer::On));
    bus.Register("m", after.F());
    bus.RunListener("m");
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
    EXPECT_FALSE(bus.HasEntry("m"));
    bus.RunListener("m");
    EXPECT_EQ(calls.size(), 1u);
}

// Text payloads have one type; a character pointer or a view does not compile as a payload.
template <class Bus, class Payload>
constexpr bool Sendable = requires(Bus& bus, Payload payload) {
    // Only has to be valid code for the given types; it is never executed.
    bus.RunListener("m", payload);
};
static_assert(Sendable<UnsafeMsgCenter, std::string>);
static_assert(Sendable<UnsafeMsgCenter, int>);
static_assert(!Sendable<UnsafeMsgCenter, const char*>);
static_assert(!Sendable<UnsafeMsgCenter, std::string_view>);
// The type of a five-letter literal such as "seven", with its closing zero. A caller who leaves
// out std::string thus gets a compile error instead of a payload that a string reader would not
// recognise.
static_assert(!Sendable<UnsafeMsgCenter, const char (&)[6]>);

// A mismatch does not stop the call; the listener merely gets no int and records its bare name.
// Four of the six dispatches carry a wrong type, but the two strings sent to Msg_Counted share one
// report, so there are three: string and float for Msg_Counted, string for Msg_Other.
TEST_F(UnsafeMsgCenterTest, APayloadOfAnotherTypeIsLoggedOncePerMessageAndType) {
    Listener reader("reader");  // reads an int
    bus.Register("Msg_Counted", reader.F());
    bus.Register("Msg_Other", reader.F());
    bus.RunListener("Msg_Counted", std::string("seven"));
    bus.RunListener("Msg_Counted", std::string("eight"));
    bus.RunListener("Msg_Counted", 2.5f);
    bus.RunListener("Msg_Other", std::string("nine"));
    bus.RunListener("Msg_Counted");  // no payload is legal: nothing to report
    bus.RunListener("Msg_Counted", 9);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"reader", "reader", "reader", "reader", "reader", "reader:9"}));
    // The search text ends at "std::" because standard libraries spell the full name of the string
    // type differently.
    EXPECT_EQ(log.Count("Bus: a listener of \"Msg_Counted\" reads a payload of type int but was sent std::"),
              1u);
    EXPECT_EQ(log.Count("Bus: a listener of \"Msg_Counted\" reads a payload of type int but was sent float"),
              1u);
    EXPECT_EQ(log.Count("Bus: a listener of \"Msg_Other\" reads a payload of type int"), 1u);
    EXPECT_EQ(log.Count("Bus: "), 3u);

    // The report names the innermost running dispatch.
    Listener outer("outer");
    outer.nestedName = "Msg_Counted";
    bus.Register("Msg_Outer", outer.F());
    // Outer reads its payload before it starts the nested dispatch, so Msg_Outer is the innermost
    // one at that moment. It is also a new message name, so the once-only rule does not hold the
    // report back.
    bus.RunListener("Msg_Outer", std::string("ten"));  // outer reads an int too
    EXPECT_EQ(log.Count("Bus: a listener of \"Msg_Outer\""), 1u);
    EXPECT_EQ(log.Count("Bus: "), 4u) << "the nested dispatch carried no payload";
}

// A component that listens from Awake; `removes` says whether it also removes its listener when destroyed.
class ListeningComponent : public engine::Component {
public:
    bool removes = false;
    // Must be set before the first dispatch, since On writes through it unchecked.
    std::vector<std::string>* heard = nullptr;
    // Destroyed at once from inside On, after the call is recorded, and again on each later call
    // until the test changes it.
    engine::GameObject* destroyOnCall = nullptr;

    void Awake() override { UnsafeMsgCenter::Instance().Register("Msg_Bound", Callback()); }
    void OnDestroy() override {
        // Callback() builds a new funmsg, which still finds the one registered in Awake because
        // both bind the same object and method.
        if (removes) UnsafeMsgCenter::Instance().Remove("Msg_Bound", Callback());
    }
    void On(const funmsg::Payload&) {
        heard->push_back(GetGameObject()->Name());
        if (destroyOnCall) engine::World::Instance().DestroyImmediate(destroyOnCall);
    }
    funmsg Callback() { return funmsg::Bind(this, &ListeningComponent::On); }
};

// Tests dispatch right after this without stepping a frame, so they count on AddComponent having
// run Awake. The order of these calls is then the order of the listeners.
ListeningComponent* Listening(const std::string& name, std::vector<std::string>& heard,
                              engine::GameObject* parent = nullptr) {
    auto* component = engine::GameObject::Create(name, parent)->AddComponent<ListeningComponent>();
    component->heard = &heard;
    return component;
}

// Each case starts with forgetful, steady and free in the list and destroys the first without a
// Remove. The first dispatch drops it and warns; the second no longer finds it, so the warning
// count stays at 1.
TEST_F(UnsafeMsgCenterTest, AListenerWhoseObjectIsDestroyedIsDroppedWithOneWarning) {
    struct Case {
        const char* name;
        void (*destroy)(ListeningComponent&);
    };
    const Case cases[] = {
        {"component alone", [](ListeningComponent& c) { engine::World::Instance().DestroyImmediate(&c); }},
        {"its object",
         [](ListeningComponent& c) { engine::World::Instance().DestroyImmediate(c.GetGameObject()); }},
        {"its parent, at the end of a frame",
         [](ListeningComponent& c) {
             engine::Destroy(c.GetGameObject()->Parent());
             // Destroy only marks the parent; this step ends the frame and carries it out, so the
             // listener is dead before the first dispatch.
             testing_support::FrameDriver::Step();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Steady and free never remove their listeners, and both owners are gone once a case ends,
        // so their entries must be cleared before the next one dispatches.
        bus.Dispose();
        log.Clear();
        std::vector<std::string> heard;
        engine::GameObject* parent = engine::GameObject::Create("parent");
        ListeningComponent* forgetful = Listening("forgetful", heard, parent);
        Listening("steady", heard);
        Listener freeListener("free");
        bus.Register("Msg_Bound", freeListener.F());
        c.destroy(*forgetful);

        bus.RunListener("Msg_Bound");
        bus.RunListener("Msg_Bound");
        EXPECT_EQ(heard, (std::vector<std::string>{"steady", "steady"}));
        EXPECT_EQ(bus.ListenerCount("Msg_Bound"), 2u) << "the dead listener is gone from the list";
        EXPECT_EQ(log.Count("Bus: a listener of \"Msg_Bound\" belongs to a destroyed object"), 1u);
        engine::World::Instance().Reset();
        calls.clear();
    }
}

// A listener removed by a plain Remove still runs in the current dispatch, but one whose object
// was destroyed does not. The first dispatch skips third with a warning; the second skips second
// silently, because its OnDestroy had removed it. The list shrinks from 3 to 2 to 1.
TEST_F(UnsafeMsgCenterTest, AListenerDestroyedByAnEarlierOneInTheSameDispatchIsNotCalled) {
    std::vector<std::string> heard;
    ListeningComponent* first = Listening("first", heard);
    ListeningComponent* second = Listening("second", heard);
    second->removes = true;
    ListeningComponent* third = Listening("third", heard);
    first->destroyOnCall = third->GetGameObject();  // destroyed without removing its listener
    bus.RunListener("Msg_Bound");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(log.Count("belongs to a destroyed object"), 1u);

    first->destroyOnCall = second->GetGameObject();  // removes itself while being destroyed
    bus.RunListener("Msg_Bound");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "first"}));
    EXPECT_EQ(log.Count("belongs to a destroyed object"), 1u) << "a listener that removed itself is no fault";
    EXPECT_EQ(bus.ListenerCount("Msg_Bound"), 1u);
}

TEST_F(UnsafeMsgCenterTest, MessageDefineHolds256NamesEqualToThemselves) {
    EXPECT_EQ(MessageDefine::All.size(), 256u);
    // Views compare by text, so 256 distinct entries mean that no two constants are spelled alike.
    std::set<std::string_view> unique(MessageDefine::All.begin(), MessageDefine::All.end());
    EXPECT_EQ(unique.size(), 256u);
    EXPECT_STREQ(MessageDefine::Msg_CoinUpdate, "Msg_CoinUpdate");
    EXPECT_STREQ(MessageDefine::CLOSE_MENU, "CLOSE_MENU");
    EXPECT_EQ(MessageDefine::All.front(), "PLAY_EFFECT");
    EXPECT_EQ(MessageDefine::All.back(), "Msg_GetAsymmetricMatchInfo");

    // The bus knows each constant by its address, as its own place in All; copies and tails are text.
#define GAME_EXPECT_OWN_PLACE(name) \
    EXPECT_EQ(MessageDefine::All.at(MessageDefine::IndexOf(MessageDefine::name)), #name);
    // Expands to one check for each name in the list: the constant's address must give an index at
    // which All holds that very name.
    GAME_MESSAGE_NAMES(GAME_EXPECT_OWN_PLACE)
#undef GAME_EXPECT_OWN_PLACE
    const std::string copy = MessageDefine::Msg_CoinUpdate;
    EXPECT_EQ(MessageDefine::IndexOf(copy.c_str()), MessageDefine::kNotAConstant);
    // Points inside a constant's own text, so only the exact start address may count as the
    // constant.
    EXPECT_EQ(MessageDefine::IndexOf(MessageDefine::Msg_CoinUpdate + 1), MessageDefine::kNotAConstant);
    EXPECT_EQ(MessageDefine::IndexOf(nullptr), MessageDefine::kNotAConstant);
}

}  // namespace
