/*
 * Drives Animator and ClipPlayer frame by frame and checks which state plays, how far it has got
 * and which events have fired. A test fills a controller or player with clips and then calls Step;
 * clip events reach the Receiver on the same object, which notes the frame of the call. Expected
 * frames follow from 60 steps a second, so 0.25 seconds are 15 frames. Refused calls show in the
 * return value, the captured log, or both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Records the operations called on its object by clip events.
class Receiver : public Component {
public:
    // Entries read operation(argument)@frame, without the brackets when the argument is empty:
    // "Step(left)@1", "OnAnimatorEnterOver@60".
    std::vector<std::string> calls;
    void Listen(const std::string& operation) {
        BindOperation(operation, [this, operation](const std::string& argument) {
            calls.push_back(operation + (argument.empty() ? "" : "(" + argument + ")") + "@" +
                            std::to_string(Time::FrameCount()));
        });
    }
};

class AnimatorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = GameObject::Create("window");
        receiver = object->AddComponent<Receiver>();
        animator = object->AddComponent<Animator>();
        controller = std::make_shared<AnimatorController>();
    }
    GameObject* object = nullptr;
    Receiver* receiver = nullptr;
    Animator* animator = nullptr;
    std::shared_ptr<AnimatorController> controller;
};

TEST_F(AnimatorTest, EndEventFiresAfterClipLengthOverSpeed) {
    struct Case {
        float length;
        float animatorSpeed;
        float stateSpeed;
        long long expectedFrame;  // at 60 frames a second
    };
    const Case cases[] = {
        {1, 1, 1, 60}, {1, 2, 1, 30}, {0.5f, 1, 0.5f, 60}, {1.5f, 3, 1, 30}, {0.25f, 0.5f, 2, 15}};
    receiver->Listen("OnAnimatorEnterOver");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        receiver->calls.clear();
        auto ctrl = std::make_shared<AnimatorController>();
        ctrl->AddClip({"enter", c.length, false, {}});
        ctrl->AddState("enter", "enter", c.stateSpeed);
        ASSERT_TRUE(ctrl->AddEvent("enter", {c.length, "OnAnimatorEnterOver", ""}));
        animator->SetController(ctrl);
        animator->SetSpeed(c.animatorSpeed);
        const long long start = Time::FrameCount();
        // Stopping one frame short shows that the event isn't early; the single step after it
        // shows that it isn't late.
        Step(static_cast<int>(c.expectedFrame) - 1);
        EXPECT_TRUE(receiver->calls.empty());
        EXPECT_LT(animator->NormalizedTime(), 1.0f);
        Step(1);
        EXPECT_EQ(receiver->calls,
                  std::vector<std::string>{"OnAnimatorEnterOver@" + std::to_string(start + c.expectedFrame)});
        Step(60);  // a non-looping state holds at its end and fires nothing more
        EXPECT_EQ(receiver->calls.size(), 1u);
        EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
    }
}

// The 0.5 second clip loops every 30 frames. The event at 0 fires on the first frame and again on
// the frames that complete a cycle, 30 and 60, which makes three left steps to two right ones. The
// clip lists the later event first, so the order seen comes from the times.
TEST_F(AnimatorTest, EventsFireOncePerCycleInTimeOrderWithTheirArgument) {
    receiver->Listen("Step");
    controller->AddClip({"walk", 0.5f, true, {{0.25f, "Step", "right"}, {0, "Step", "left"}}});
    controller->AddState("walk", "walk");
    animator->SetController(controller);
    Step(60);  // two cycles
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Step(left)@1", "Step(right)@15", "Step(left)@30",
                                                         "Step(right)@45", "Step(left)@60"}));
}

// Strict lookup needs the exact name. Loose lookup ignores case, accepts a clip name that contains
// the text and takes the first clip added that fits, so "enter" gives 0.4 from "UI_Enter_anim"
// although an exact "enter" exists. An empty name finds nothing.
TEST_F(AnimatorTest, StrictAndLooseClipLookup) {
    controller->AddClip({"UI_Enter_anim", 0.4f, false, {}});
    controller->AddClip({"enter", 0.5f, false, {}});
    controller->AddClip({"exit2", 0.3f, false, {}});
    animator->SetController(controller);
    struct Case {
        const char* name;
        bool strict;
        float length;
    };
    const Case cases[] = {{"enter", true, 0.5f}, {"enter", false, 0.4f}, {"ENTER", false, 0.4f},
                          {"ENTER", true, 0},    {"exit", true, 0},      {"exit", false, 0.3f},
                          {"", false, 0},        {"missing", false, 0}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(animator->GetClipLength(c.name, c.strict), c.length)
            << c.name << (c.strict ? " strict" : " loose");
    }
    // Adding an event matches strictly: "exit2" doesn't serve for "exit", and the event for
    // "enter" lands on that clip alone.
    EXPECT_FALSE(animator->AddEvent("exit", {0.3f, "OnAnimatorExitOver", ""}));
    EXPECT_TRUE(animator->AddEvent("enter", {0.5f, "OnAnimatorEnterOver", ""}));
    EXPECT_TRUE(animator->AddEvent("enter", {0.5f, "OnAnimatorEnterOver", ""}));  // already there: success
    EXPECT_EQ(controller->FindClip("enter", true)->events.size(), 1u);
    EXPECT_TRUE(controller->FindClip("UI_Enter_anim", true)->events.empty());
    EXPECT_FALSE(animator->AddEvent("enter", {-1, "Bad", ""}));

    Animator* bare = GameObject::Create("bare")->AddComponent<Animator>();
    EXPECT_FLOAT_EQ(bare->GetClipLength("enter", false), 0);
    EXPECT_FALSE(bare->AddEvent("enter", {0, "X", ""}));
}

TEST_F(AnimatorTest, BoolTransitionsPlayAndNormalizedTime) {
    controller->AddClip({"idle", 1, true, {}});
    controller->AddClip({"draw", 2, false, {{2, "OnVertical", ""}}});
    controller->AddClip({"release", 0.5f, false, {}});
    controller->AddState("idle", "idle");
    controller->AddState("draw", "draw");
    controller->AddState("release", "release");
    controller->AddBool("idle", true);
    controller->AddBool("draw");
    controller->AddBool("release");
    // An empty source name lets the transition be taken without naming the state it leaves: idle
    // goes to draw this way.
    ASSERT_TRUE(controller->AddTransition("", "draw", "draw", true));
    ASSERT_TRUE(controller->AddTransition("", "idle", "idle", true));
    ASSERT_TRUE(controller->AddTransition("draw", "release", "release", true));
    EXPECT_FALSE(controller->AddTransition("", "nowhere", "draw", true));
    receiver->Listen("OnVertical");
    animator->SetController(controller);
    EXPECT_TRUE(animator->IsInState("idle"));
    EXPECT_TRUE(animator->GetBool("idle"));

    Step(90);
    // 90 frames are 1.5 seconds. The idle bool is true throughout, so reaching 0.5 also shows that
    // its transition doesn't keep restarting the state already playing.
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-3f);  // looping idle wrapped once
    animator->SetBool("idle", false);
    animator->SetBool("draw", true);
    Step();  // the transition is taken in the animator's update; the state starts from 0 next frame
    EXPECT_TRUE(animator->IsInState("draw"));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0);
    animator->SetSpeed(2);
    Step(30);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-3f);
    Step(30);
    EXPECT_EQ(receiver->calls.size(), 1u);
    animator->SetBool("draw", false);
    animator->SetBool("release", true);
    Step();
    EXPECT_TRUE(animator->IsInState("release"));

    // The release bool is still true, but no frame is stepped before the checks below, so they see
    // just what Play itself did.
    EXPECT_TRUE(animator->Play("draw", 0, 0.5f));  // from the given point, whatever the bools say next
    EXPECT_TRUE(animator->IsInState("draw"));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    EXPECT_FALSE(animator->Play("draw", 1));
    EXPECT_FALSE(animator->Play("nowhere"));
    EXPECT_TRUE(animator->HasState("release"));
    EXPECT_FALSE(animator->HasState("nowhere"));
    animator->SetBool("unknown", true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no bool parameter \"unknown\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "only layer 0"));
}

// The Receiver is on the object, but Listen was never called, so nothing is bound to the
// operation. The event is due on frame 6, within the 10 stepped.
TEST_F(AnimatorTest, AnEventWithoutReceiverLogsAnError) {
    controller->AddClip({"exit", 0.1f, false, {{0.1f, "OnAnimatorExitOver", ""}}});
    controller->AddState("exit", "exit");
    animator->SetController(controller);
    Step(10);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OnAnimatorExitOver"));
}

TEST_F(AnimatorTest, ClipPlayerPlaysNamedClipsAndReportsNormalizedTime) {
    auto* player = object->AddComponent<ClipPlayer>();
    player->AddClip({"idle", 1, true, {}});
    player->AddClip({"run", 0.5f, false, {{0.5f, "Stopped", ""}}});
    player->SetDefaultClip("idle");
    receiver->Listen("Stopped");
    Step(1);  // starts "idle" on its first frame
    EXPECT_TRUE(player->IsPlaying("idle"));
    // The frame that started the clip left it at 0, so 75 more make 1.25 seconds: one full loop
    // and a quarter.
    Step(75);
    EXPECT_NEAR(player->NormalizedTime(), 0.25f, 1e-3f);
    EXPECT_TRUE(player->Play("run"));
    EXPECT_FALSE(player->IsPlaying("idle"));
    EXPECT_FLOAT_EQ(player->NormalizedTime(), 0);
    Step(15);
    EXPECT_NEAR(player->NormalizedTime(), 0.5f, 1e-3f);
    Step(15);
    // A clip that doesn't loop stops playing at its end but goes on reporting 1.
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(player->NormalizedTime(), 1);
    EXPECT_EQ(receiver->calls.size(), 1u);
    EXPECT_FALSE(player->Play("fly"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip \"fly\""));
}

}  // namespace
