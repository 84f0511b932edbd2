/*
 * Checks how the engine contains exceptions thrown by game code. A component primed to throw once
 * from a chosen hook runs in a world beside a plain counting component, and after some frames the
 * test compares update counts and the text of the caught exceptions. Further tests do the same for
 * queue items, delayed calls and frame hooks, and confirm that the fixture itself reports
 * exceptions nobody took. Caught exceptions collect until TakeCaughtExceptions hands them over, so
 * a test that provokes one must take it before it ends.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HookGuard.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// RoutineStep and Invoke have no hook override of their own: Start schedules the work that throws
// for them, so the exception comes in a later callback and not out of Start.
enum class Where { Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy, RoutineStep, Invoke };

// Throws once, from the hook it is told to; every other hook goes on as usual.
class Thrower : public Component {
public:
    explicit Thrower(Where where) : where_(where) {}
    void Awake() override { Maybe(Where::Awake); }
    void OnEnable() override { Maybe(Where::OnEnable); }
    void Start() override {
        Maybe(Where::Start);
        if (where_ == Where::RoutineStep) StartRoutine(FailsLater());
        if (where_ == Where::Invoke) Invoke("fail", 0.05f, [this] { Maybe(Where::Invoke); });
    }
    void Update() override {
        // Counted before the possible throw, so the frame whose Update throws still adds one and
        // the count is 10 after ten frames in every case.
        ++updates;
        Maybe(Where::Update);
    }
    void LateUpdate() override { Maybe(Where::LateUpdate); }
    void OnDisable() override { Maybe(Where::OnDisable); }
    void OnDestroy() override { Maybe(Where::OnDestroy); }
    int updates = 0;

private:
    Routine FailsLater() {
        // The wait puts the throw into a resumed step of the routine, outside the call to
        // StartRoutine.
        co_await NextFrame{};
        Maybe(Where::RoutineStep);
    }
    void Maybe(Where where) {
        if (where != where_ || thrown_) return;
        // Set before throwing, since nothing after the throw runs; later calls of the same hook
        // then return quietly and the log holds exactly one line.
        thrown_ = true;
        throw std::runtime_error("bad byte");
    }
    Where where_;
    bool thrown_ = false;
};

class Counter : public Component {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

using HookGuardTest = testing_support::EngineTest;

// A component's exception stops at its hook: the log names the hook, the component and its object, the
// component after it still updates in the same frames, and the thrower itself carries on.
TEST_F(HookGuardTest, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    struct Case {
        Where where;
        const char* hook;
    };
    const Case cases[] = {
        {Where::Awake, "Awake"},         {Where::OnEnable, "OnEnable"},   {Where::Start, "Start"},
        {Where::Update, "Update"},       {Where::LateUpdate, "LateUpdate"}, {Where::OnDisable, "OnDisable"},
        {Where::OnDestroy, "OnDestroy"}, {Where::RoutineStep, "a routine step"}, {Where::Invoke, "Invoke \"fail\""},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty world, so objects of the case before cannot add updates
        // or exceptions.
        World::Instance().Reset();
        // Awake and OnEnable run inside AddComponent, so for those two cases the exception has to
        // be stopped in there for the pointer to come back at all.
        auto* thrower = GameObject::Create("faulty")->AddComponent<Thrower>(c.where);
        auto* next = GameObject::Create("next")->AddComponent<Counter>();
        Step(10);
        EXPECT_EQ(next->updates, 10) << c.hook;
        EXPECT_EQ(thrower->updates, 10) << c.hook;
        // Deactivating triggers OnDisable and the immediate destroy triggers OnDestroy, so those
        // two cases throw only here, after the counts were read through the still living pointer.
        thrower->GetGameObject()->SetActive(false);
        World::Instance().DestroyImmediate(thrower->GetGameObject());
        const std::vector<std::string> caught = TakeCaughtExceptions();
        ASSERT_EQ(caught.size(), 1u) << c.hook;
        const std::string expected = std::string(kCaughtExceptionPrefix) + c.hook + " of (anonymous namespace)::Thrower on \"faulty\": std::runtime_error: bad byte";
        // rfind with position 0 matches only at the start of the string, so this is a prefix test
        // and the line may carry more text after the message.
        EXPECT_EQ(caught[0].rfind(expected, 0), 0u) << caught[0];
    }
}

TEST_F(HookGuardTest, QueueItemsAndFrameHooksThatThrowLeaveTheRestRunning) {
    std::vector<std::string> ran;
    MainThreadQueue::Instance().Post([] { throw std::runtime_error("reply"); });
    MainThreadQueue::Instance().Post([&] { ran.push_back("queue item after it"); });
    // Throws an int, which has no what() to log, to reach the wording for exceptions outside
    // std::exception.
    World::Instance().Timers().Add(0, [] { throw 42; });
    World::Instance().Timers().Add(0, [&] { ran.push_back("delayed call after it"); });
    const int failing = World::Instance().AddFrameHook(FramePhase::AfterUpdate, [] { throw std::logic_error("hook"); });
    const int fine = World::Instance().AddFrameHook(FramePhase::AfterUpdate, [&] { ran.push_back("frame hook"); });
    auto* next = GameObject::Create("next")->AddComponent<Counter>();
    Step(2);
    // The second hook holds a reference to the local ran, so it must not stay registered past this
    // test.
    World::Instance().RemoveFrameHook(failing);
    World::Instance().RemoveFrameHook(fine);
    EXPECT_EQ(next->updates, 2);
    EXPECT_EQ(ran, (std::vector<std::string>{"queue item after it", "delayed call after it", "frame hook",
                                             "frame hook"}));
    const std::vector<std::string> caught = TakeCaughtExceptions();
    // Two frames ran: the queue item and the delayed call threw once each, the frame hook once per
    // frame, which makes 1 + 1 + 2 = 4. A hook that throws is therefore kept and called again.
    ASSERT_EQ(caught.size(), 4u);
    auto has = [&](const std::string& fragment) {
        for (const std::string& line : caught) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(has("a main-thread queue item: std::runtime_error: reply"));
    EXPECT_TRUE(has("a delayed call: an exception that is not a std::exception"));
    EXPECT_TRUE(has("a frame hook: std::logic_error: hook"));
}

// The fixture fails a test whose caught exceptions were not taken, so a fault in game code stays visible.
TEST_F(HookGuardTest, AnUntakenCaughtExceptionFailsTheTest) {
    MainThreadQueue::Instance().Post([] { throw std::runtime_error("unseen"); });
    Step();
    testing::TestPartResultArray failures;
    {
        // Diverts the failure expected from the check into the array, so that it does not fail
        // this test. The inner scope ends the diversion before the assertions below, whose own
        // failures must count.
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        ExpectNoCaughtExceptions();
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("unseen"), std::string::npos);
    EXPECT_TRUE(TakeCaughtExceptions().empty()) << "the check took what it reported";
}

}  // namespace
