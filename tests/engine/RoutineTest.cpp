/*
 * Runs coroutines on a component and checks when they resume and what stops them. StartRoutine
 * runs a coroutine at once up to its first wait, and the frames driven by Step or RunFor then
 * resume it. The coroutines leave words in a shared list, from which a test reads the exact order
 * of events. Deactivating or destroying the owning object ends its routines, and deactivation
 * drops its named invokes, while a timer added to the world itself carries on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Has no behaviour of its own; it is there to own routines and invokes.
class Host : public Component {};

class RoutineTest : public testing_support::EngineTest {
protected:
    Host* host = nullptr;
    // The event list that the coroutines append to. GoogleTest makes a new fixture for each test,
    // so it starts empty.
    std::vector<std::string> steps;
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }

    // The parameters are taken by value, so they live in the coroutine's frame and stay valid
    // after StartRoutine returns.
    Routine Waits(float seconds, bool real) {
        steps.push_back("begin");
        if (real) {
            co_await WaitRealSeconds{seconds};
        } else {
            co_await WaitSeconds{seconds};
        }
        steps.push_back("end");
    }
    // Writes after the wait, so nothing is logged by the start itself; each entry carries the
    // number of the frame that resumed it.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            steps.push_back("frame" + std::to_string(Time::FrameCount()));
        }
    }
    Routine Child() {
        steps.push_back("child-begin");
        co_await NextFrame{};
        steps.push_back("child-end");
    }
    // Awaiting a routine starts it in place, which puts "child-begin" right after "parent-begin";
    // the parent goes on when the child has ended.
    Routine Parent() {
        steps.push_back("parent-begin");
        co_await Child();
        steps.push_back("parent-end");
    }
    // The co_return makes this a coroutine although it does not wait for anything.
    Routine Immediate() {
        steps.push_back("immediate");
        co_return;
    }
    Routine ParentOfImmediate() {
        co_await Immediate();
        steps.push_back("after-immediate");
    }
};

TEST_F(RoutineTest, RunsSynchronouslyUpToFirstWait) {
    RoutineHandle h = host->StartRoutine(Waits(0.5f, false));
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(h.IsRunning());
    // 0.45 s falls short of the 0.5 s wait; the next 0.1 s brings the total to 0.55 s and passes
    // it.
    testing_support::FrameDriver::RunFor(0.45f);
    EXPECT_EQ(steps.size(), 1u);
    testing_support::FrameDriver::RunFor(0.1f);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "end"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, NextFrameResumesOncePerLaterFrame) {
    host->StartRoutine(Frames(3));
    EXPECT_TRUE(steps.empty());
    // One frame more than the routine needs, so an extra resume would show.
    Step(4);
    EXPECT_EQ(steps, (std::vector<std::string>{"frame1", "frame2", "frame3"}));
}

TEST_F(RoutineTest, GameTimeWaitFreezesAtTimeScaleZeroRealTimeWaitRuns) {
    Time::SetTimeScale(0);
    host->StartRoutine(Waits(1.0f, false));
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    std::vector<std::string> realSteps;
    // The coroutine reaches its captures through the closure object, so the closure must outlive
    // it. A temporary lambda would be gone by the first resume.
    auto real = [&]() -> Routine {
        co_await WaitRealSeconds{1.0f};
        realSteps.push_back("real-end");
    };
    other->StartRoutine(real());
    testing_support::FrameDriver::RunFor(3.0f);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"})) << "game time stood still";
    EXPECT_EQ(realSteps, (std::vector<std::string>{"real-end"}));
    Time::SetTimeScale(1);
    // The game-time wait still has its whole second to go, so 1.05 s finishes it.
    testing_support::FrameDriver::RunFor(1.05f);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(RoutineTest, StoppedByDeactivationAndByDestruction) {
    RoutineHandle a = host->StartRoutine(Frames(100));
    host->GetGameObject()->SetActive(false);
    EXPECT_FALSE(a.IsRunning());
    host->GetGameObject()->SetActive(true);
    Step(3);
    EXPECT_TRUE(steps.empty()) << "a stopped routine never resumes";

    RoutineHandle b = host->StartRoutine(Frames(100));
    Step();
    EXPECT_EQ(steps.size(), 1u);
    Destroy(host->GetGameObject());
    Step();  // the destroy lands at the end of this frame, after one more resume
    EXPECT_FALSE(b.IsRunning());
    // The count is taken after the destruction, since the last frame may have added an entry; from
    // here on it must stand still.
    size_t seen = steps.size();
    Step(3);
    EXPECT_EQ(steps.size(), seen);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    host->GetGameObject()->SetActive(false);
    RoutineHandle h = host->StartRoutine(Waits(1, false));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}

TEST_F(RoutineTest, AwaitsChildRoutineAndStopsItWithParent) {
    RoutineHandle p = host->StartRoutine(Parent());
    EXPECT_EQ(steps, (std::vector<std::string>{"parent-begin", "child-begin"}));
    // One frame carries both ends: the child's wait is over, and the parent goes on in the same
    // frame.
    Step();
    EXPECT_EQ(steps, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));

    steps.clear();
    host->StartRoutine(ParentOfImmediate());
    EXPECT_EQ(steps, (std::vector<std::string>{"immediate", "after-immediate"})) << "no wait, no suspension";

    steps.clear();
    RoutineHandle q = host->StartRoutine(Parent());
    // Stopping the parent while it waits for Child ends the child as well, so neither "-end" is
    // written and LiveCount falls to zero.
    host->StopRoutine(q);
    Step(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"parent-begin", "child-begin"}));
    EXPECT_EQ(World::Instance().Routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, RoutineStoppedWhileRunningStartsNoChild) {
    auto stopsItself = [&]() -> Routine {
        // The routine is executing while it is stopped, so it runs on to the co_await, which must
        // neither start Immediate nor come back.
        host->StopAllRoutines();
        co_await Immediate();  // would run at once if started
        steps.push_back("after-child");
    };
    host->StartRoutine(stopsItself());
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(World::Instance().Routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, AwaitsAnotherRoutineByHandle) {
    RoutineHandle waited = host->StartRoutine(Waits(0.2f, false));
    auto waiter = [&]() -> Routine {
        // Awaiting a handle joins a routine that is already running instead of starting one.
        co_await waited;
        steps.push_back("after-wait");
    };
    host->StartRoutine(waiter());
    testing_support::FrameDriver::RunFor(0.25f);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "end", "after-wait"}));
}

TEST_F(RoutineTest, WaitUntilEndOfFrameAndSelfStop) {
    bool flag = false;
    auto untilFlag = [&]() -> Routine {
        // The condition is false in frames 1 and 2 and true in frame 3. EndOfFrame then resumes
        // within that same frame, hence "eof3".
        co_await WaitUntil([&] { return flag; });
        steps.push_back("flag");
        co_await EndOfFrame{};
        steps.push_back("eof" + std::to_string(Time::FrameCount()));
        host->StopAllRoutines();  // stops itself: it ends at its next wait
        steps.push_back("after-stop");
        co_await NextFrame{};
        steps.push_back("never");
    };
    host->StartRoutine(untilFlag());
    Step(2);
    EXPECT_TRUE(steps.empty());
    flag = true;
    Step();
    // Two more frames, in which the NextFrame wait would have come back had the routine not been
    // stopped.
    Step(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"flag", "eof3", "after-stop"}));
}

TEST_F(RoutineTest, InvokeAndCancelByName) {
    int calls = 0;
    host->Invoke("retry", 0.5f, [&] { ++calls; });
    EXPECT_TRUE(host->IsInvoking("retry"));
    host->CancelInvoke("retry");
    EXPECT_FALSE(host->IsInvoking("retry"));
    // Runs past the 0.5 s delay, so a cancelled call that still fired would show.
    testing_support::FrameDriver::RunFor(1.0f);
    EXPECT_EQ(calls, 0);

    host->Invoke("retry", 0.5f, [&] { ++calls; });
    testing_support::FrameDriver::RunFor(0.55f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host->IsInvoking("retry"));

    // An unowned delayed call survives the object that asked for it.
    World::Instance().Timers().Add(0.3f, [&] { ++calls; });
    // The host is gone well before the 0.3 s are over, yet the count still goes from 1 to 2.
    Destroy(host->GetGameObject());
    testing_support::FrameDriver::RunFor(0.35f);
    EXPECT_EQ(calls, 2);
}

// Named invokes belong to the component like routines: deactivating its object drops them for good.
TEST_F(RoutineTest, InvokeStopsOnDeactivationAndRunsWhileActive) {
    struct Case {
        const char* what;
        bool deactivate;
        int expected;
    };
    for (const Case& c : {Case{"stays active", false, 1}, Case{"deactivated", true, 0}}) {
        // Local to the round and captured by reference. The 0.3 s run outlasts the 0.1 s delay, so
        // the call has fired or been dropped before this variable goes away.
        int calls = 0;
        host->Invoke("retry", 0.1f, [&] { ++calls; });
        if (c.deactivate) {
            host->GetGameObject()->SetActive(false);
            EXPECT_FALSE(host->IsInvoking("retry")) << c.what;
            host->GetGameObject()->SetActive(true);  // coming back does not revive it
        }
        testing_support::FrameDriver::RunFor(0.3f);
        EXPECT_EQ(calls, c.expected) << c.what;
    }
}

// The child itself is not switched off; being inactive through its parent is enough to drop the
// call. The first run passes the delay while it is inactive, the second after it is active again,
// and neither may fire it.
TEST_F(RoutineTest, InvokeOnAChildStopsWhenAnAncestorIsDeactivated) {
    auto* child = GameObject::Create("child", host->GetGameObject())->AddComponent<Host>();
    int calls = 0;
    child->Invoke("later", 0.1f, [&] { ++calls; });
    host->GetGameObject()->SetActive(false);
    testing_support::FrameDriver::RunFor(0.3f);
    host->GetGameObject()->SetActive(true);
    testing_support::FrameDriver::RunFor(0.3f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(child->IsInvoking("later"));
}

}  // namespace
