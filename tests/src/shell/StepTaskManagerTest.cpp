/*
 * Runs coroutine steps as tasks under a StepTaskManager and checks when they advance, hold, end
 * and report back. The fixture puts a new manager in the world for each test; the tests add steps
 * to it, move game time on with FrameDriver or Step, and then read counters, traces and recorded
 * finishes. Time is advanced to just short of or just past a wait's end, so the margins depend on
 * the wait lengths in the step coroutines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/shell/util/StepTask.h"
#include "src/shell/util/StepTaskManager.h"
#include "src/shell/util/WaitingStep.h"
#include "tests/support/GameTest.h"

namespace {

using game::StepTask;
using game::StepTaskManager;
using game::WaitingStep;
using testing_support::FrameDriver;

// Counts one step per second of game time, `steps` times.
WaitingStep CountSeconds(int* count, int steps) {
    // The increment follows the wait, so the count is the number of waits the step has been
    // resumed from. With steps at 0 the coroutine ends without yielding.
    for (int i = 0; i < steps; ++i) {
        co_yield engine::WaitSeconds{1};
        ++*count;
    }
}

engine::Routine Nested(std::vector<std::string>* trace) {
    trace->push_back("nested begins");
    co_await engine::WaitSeconds{0.5f};
    trace->push_back("nested ends");
}

WaitingStep Mixed(std::vector<std::string>* trace) {
    trace->push_back("first");
    co_yield engine::NextFrame{};
    trace->push_back("after a frame");
    // Yielding a routine holds this step until the routine has ended, so "nested ends" comes
    // before "after the routine".
    co_yield Nested(trace);
    trace->push_back("after the routine");
    co_yield engine::WaitRealSeconds{0.25f};
    trace->push_back("last");
}

class StepTaskManagerTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The singleton must be empty here, which also shows that no manager is left over from an
        // earlier test.
        EXPECT_EQ(StepTaskManager::Instance(), nullptr);
        manager = engine::GameObject::Create("tasks")->AddComponent<StepTaskManager>();
    }

    StepTask::FinishCallback Record() {
        // The callback captures the fixture, so it must not run after the test object is gone.
        // Tasks that share this recorder append to one list, which therefore shows how many
        // finished but not which.
        return [this](bool ok) { finishes.push_back(ok); };
    }

    StepTaskManager* manager = nullptr;
    std::vector<bool> finishes;
    int count = 0;
};

TEST_F(StepTaskManagerTest, PauseHoldsTheStepAndResumeFinishesItOnce) {
    ASSERT_EQ(StepTaskManager::Instance(), manager);
    const std::string name = manager->AddTask(CountSeconds(&count, 3), Record(), true);
    EXPECT_TRUE(manager->Find(name)->Running());
    FrameDriver::RunFor(1.1f);
    EXPECT_EQ(count, 1);
    manager->Pause(name);
    EXPECT_TRUE(manager->Find(name)->Paused());
    // The second wait began at about 1 s and runs out during these 5 s, yet the count stays at 1
    // because the pause blocks the resumption.
    FrameDriver::RunFor(5);
    EXPECT_EQ(count, 1) << "the wait under way ends; the step after it is held";
    EXPECT_TRUE(finishes.empty());
    manager->Resume(name);
    FrameDriver::RunFor(0.1f);
    EXPECT_EQ(count, 2);
    // The third wait starts only after Resume, so about 0.9 s of it has passed here and the next
    // 0.2 s completes it.
    FrameDriver::RunFor(0.8f);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(finishes.empty());
    FrameDriver::RunFor(0.2f);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(finishes, std::vector<bool>{true});
    EXPECT_FALSE(manager->Find(name)->Running());
    EXPECT_FALSE(manager->Find(name)->Paused());
    FrameDriver::RunFor(2);
    EXPECT_EQ(finishes, std::vector<bool>{true});
}

TEST_F(StepTaskManagerTest, YieldedWaitsKeepTheirMeaning) {
    std::vector<std::string> trace;
    manager->AddTask(Mixed(&trace), Record(), true);
    // The step runs up to its first yield inside AddTask, before any frame passes.
    EXPECT_EQ(trace, std::vector<std::string>{"first"});
    Step();
    EXPECT_EQ(trace.back(), "nested begins");
    FrameDriver::RunFor(0.45f);
    EXPECT_EQ(trace.back(), "nested begins");
    // This brings the nested wait to 0.55 s, past its 0.5 s, and the outer step continues within
    // the same span.
    FrameDriver::RunFor(0.1f);
    EXPECT_EQ(trace.back(), "after the routine");
    EXPECT_TRUE(finishes.empty());
    FrameDriver::RunFor(0.3f);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "after a frame", "nested begins", "nested ends",
                                               "after the routine", "last"}));
    EXPECT_EQ(finishes, std::vector<bool>{true});
}

TEST_F(StepTaskManagerTest, StopAndRemoveEndTheRunWithoutTheCallback) {
    const std::string stopped = manager->AddTask(CountSeconds(&count, 5), Record(), true);
    int removedCount = 0;
    const std::string removed = manager->AddTask(CountSeconds(&removedCount, 5), Record(), true);
    FrameDriver::RunFor(1.1f);
    manager->Stop(stopped);
    manager->Remove(removed);
    EXPECT_FALSE(manager->Find(stopped)->Running());
    EXPECT_EQ(manager->Find(removed), nullptr);
    FrameDriver::RunFor(3);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(removedCount, 1);
    EXPECT_TRUE(finishes.empty());

    // Stopping kept the coroutine's position, so starting again resumes it past the abandoned
    // second wait and counts at once.
    manager->StartTask(stopped);
    EXPECT_EQ(count, 2) << "the step goes on after the wait it was stopped in";
    manager->StartTask(stopped);
    EXPECT_EQ(count, 2) << "one runner only";
    // Three waits remain after the restart, ending at about 1, 2 and 3 s: 2.9 s gives a count of
    // 4, and 0.2 s more gives 5.
    FrameDriver::RunFor(2.9f);
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(finishes.empty());
    FrameDriver::RunFor(0.2f);
    EXPECT_EQ(count, 5);
    // The single entry belongs to the restarted run; neither Stop nor Remove added one.
    EXPECT_EQ(finishes, std::vector<bool>{true});

    // Names that match no task are ignored by all five calls, and the known task stays registered.
    for (const char* unknown : {"", "nobody id:99"}) {
        manager->StartTask(unknown);
        manager->Pause(unknown);
        manager->Resume(unknown);
        manager->Stop(unknown);
        manager->Remove(unknown);
    }
    EXPECT_NE(manager->Find(stopped), nullptr);
}

TEST_F(StepTaskManagerTest, NamesNumberEveryTask) {
    WaitingStep step = CountSeconds(&count, 1);
    std::shared_ptr<StepTask> a = StepTask::Make(step, nullptr);
    // Both tasks are built from the same step and so share its hash; only the id keeps their names
    // apart.
    std::shared_ptr<StepTask> b = StepTask::Make(step, Record());
    EXPECT_EQ(b->ID, a->ID + 1);
    EXPECT_NE(a->Name, b->Name);
    const std::string hash = std::to_string(step.HashCode());
    EXPECT_EQ(a->Name, hash + " id:" + std::to_string(a->ID));
    EXPECT_EQ(b->Name, hash + " id:" + std::to_string(b->ID));
    EXPECT_TRUE(log.Contains(a->Name));

    EXPECT_EQ(manager->AddTask(a), a->Name);
    EXPECT_FALSE(a->Running()) << "adding a task does not start it";
    EXPECT_EQ(manager->AddTask(b), b->Name);
    EXPECT_EQ(manager->Find(a->Name), a);
    EXPECT_EQ(manager->Find(b->Name), b);

    const std::string idle = manager->AddTask(CountSeconds(&count, 1), Record(), false);
    FrameDriver::RunFor(2);
    // Tasks a and b point at the same counter, so zero shows that none of the three has run.
    EXPECT_EQ(count, 0) << "not started";
    manager->Find(idle)->Start();
    FrameDriver::RunFor(1.1f);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(finishes, std::vector<bool>{true});
}

TEST_F(StepTaskManagerTest, EmptyStepFinishesAtOnceAndNoManagerMeansNoStart) {
    manager->AddTask(WaitingStep(), Record(), true);
    // With nothing to wait for, the finish is reported before AddTask returns.
    EXPECT_EQ(finishes, std::vector<bool>{true});

    std::shared_ptr<StepTask> orphan = StepTask::Make(CountSeconds(&count, 1), Record());
    engine::Destroy(manager->GetGameObject());
    // A frame is run after Destroy before the singleton is expected to be empty.
    Step();
    EXPECT_EQ(StepTaskManager::Instance(), nullptr);
    orphan->Start();
    EXPECT_FALSE(orphan->Running());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no StepTaskManager"));
}

}  // namespace
