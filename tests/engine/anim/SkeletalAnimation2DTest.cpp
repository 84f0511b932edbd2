/*
 * Drives track 0 of one skeleton frame by frame and checks which entry is current, how far it has
 * played and when its completion callback runs. The fixture defines three animations of 0.5, 1 and
 * 0.25 s, and a step is 1/60 s, so 30 steps are half a second. Completions are logged with their
 * frame number, so the expected strings pin both the order and the exact frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletalAnimation2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class SkeletalAnimation2DTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        skeleton = GameObject::Create("character")->AddComponent<SkeletalAnimation2D>();
        skeleton->DefineAnimation("appear", 0.5f);
        skeleton->DefineAnimation("idle", 1);
        skeleton->DefineAnimation("cheer", 0.25f);
    }
    // The callback captures the fixture and stamps the frame it runs in, so one vector shows order
    // and timing across several entries.
    std::function<void(SkeletalAnimation2D::TrackEntry&)> Record() {
        return [this](SkeletalAnimation2D::TrackEntry& e) {
            calls.push_back(e.animation + "@" + std::to_string(Time::FrameCount()));
        };
    }
    SkeletalAnimation2D* skeleton = nullptr;
    std::vector<std::string> calls;
};

TEST_F(SkeletalAnimation2DTest, QueuedEntriesFollowAndCompleteInTurn) {
    auto appear = skeleton->SetAnimation(0, "appear", false);
    ASSERT_TRUE(appear);
    appear->onComplete = Record();
    auto idle = skeleton->AddAnimation(0, "idle", true);
    idle->onComplete = Record();
    auto cheer = skeleton->AddAnimation(0, "cheer", false, 0.5f);  // after idle's first loop, plus 0.5 s
    cheer->onComplete = Record();
    EXPECT_EQ(skeleton->QueuedCount(0), 2u);

    Step(29);
    EXPECT_EQ(skeleton->Current(0), appear);
    Step(1);
    EXPECT_EQ(skeleton->Current(0), idle);
    EXPECT_TRUE(appear->IsComplete());
    Step(60);  // idle completes its first loop at 1.5 s
    EXPECT_EQ(skeleton->Current(0), idle);
    Step(30);  // 0.5 s later cheer takes over
    EXPECT_EQ(skeleton->Current(0), cheer);
    // cheer took over at frame 30 + 60 + 30 = 120, and its 0.25 s are 15 frames, hence
    // "cheer@135".
    Step(15);
    EXPECT_EQ(calls, (std::vector<std::string>{"appear@30", "idle@90", "cheer@135"}));
    Step(60);  // a finished entry with nothing queued holds at its end
    EXPECT_EQ(skeleton->Current(0), cheer);
    EXPECT_FLOAT_EQ(cheer->NormalizedTime(), 1);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(SkeletalAnimation2DTest, LoopingEntryCompletesEveryCycleAndTimeScaleZeroFreezes) {
    auto idle = skeleton->SetAnimation(0, "idle", true);
    idle->onComplete = Record();
    Step(30);
    skeleton->SetTimeScale(0);
    // The frame counter runs on while the skeleton is frozen, so the completions below carry
    // numbers above 630.
    Step(600);
    EXPECT_NEAR(idle->NormalizedTime(), 0.5f, 1e-3f);
    EXPECT_TRUE(calls.empty());
    skeleton->SetTimeScale(2);
    // At frame 630 half a cycle is left: 15 frames at double speed reach 645, and a full cycle of
    // 30 frames reaches 675.
    Step(60);  // 2 s more at double speed: 2.5 s in all, completing at 1 s and 2 s
    EXPECT_EQ(calls, (std::vector<std::string>{"idle@645", "idle@675"}));
    EXPECT_NEAR(idle->NormalizedTime(), 0.5f, 1e-3f);
}

TEST_F(SkeletalAnimation2DTest, SetAnimationReplacesWithoutCompletingAndBadNamesAreRefused) {
    auto appear = skeleton->SetAnimation(0, "appear", false);
    appear->onComplete = Record();
    skeleton->AddAnimation(0, "idle", true);
    Step(10);
    auto cheer = skeleton->SetAnimation(0, "cheer", false);
    EXPECT_EQ(skeleton->QueuedCount(0), 0u);
    // Long enough for the replaced appear to have completed, had it still been running.
    Step(60);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(cheer->IsComplete());
    // A refused call returns null and leaves the track as it was, so cheer is still current
    // afterwards.
    EXPECT_EQ(skeleton->SetAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(skeleton->AddAnimation(-1, "idle", true), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no animation \"dance\""));
    EXPECT_EQ(skeleton->Current(0), cheer);
}

TEST_F(SkeletalAnimation2DTest, ACallbackMaySetTheNextAnimation) {
    auto appear = skeleton->SetAnimation(0, "appear", false);
    appear->onComplete = [this](SkeletalAnimation2D::TrackEntry&) {
        skeleton->SetAnimation(0, "idle", true);
    };
    Step(30);
    ASSERT_TRUE(skeleton->Current(0));
    EXPECT_EQ(skeleton->Current(0)->animation, "idle");
    // idle lasts 1 s, so 30 frames give 0.5 if it began at zero in the frame appear ended; one
    // frame off would exceed the tolerance.
    Step(30);
    EXPECT_NEAR(skeleton->Current(0)->NormalizedTime(), 0.5f, 1e-3f);
}

}  // namespace
