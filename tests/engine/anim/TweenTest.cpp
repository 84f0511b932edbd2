/*
 * Steps tweens through fixed 1/60 s frames and checks the values they write, the callbacks they
 * run and what their handles report. Many cases animate the fixture's value through a getter and a
 * setter, others a Transform. The tween manager is shared by the whole process, so the fixture
 * resets it before and after each test. Expected numbers follow from frames times 1/60 s, and
 * cases that check a value part-way set a linear ease for that reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/PathTween.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Has no behaviour of its own: it gives the routine test something to start a routine on, and the
// kill-by-target test a component to tag a tween with.
class Host : public Component {};

class TweenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TweenManager::Instance().ResetForTests();
        object = GameObject::Create("mover");
        host = object->AddComponent<Host>();
    }
    void TearDown() override {
        // Tweens made here hold lambdas that capture this fixture, so none may be left in the
        // manager once it is gone.
        TweenManager::Instance().ResetForTests();
        EngineTest::TearDown();
    }
    // Reads and writes value through lambdas, so a test can move the start point by assigning
    // value before the first update. No ease is set here; callers that compare part-way values add
    // Ease::Linear.
    TweenHandle FloatTween(float end, float duration) {
        return Tweens::To<float>([this] { return value; }, [this](const float& v) { value = v; }, end,
                                 duration);
    }

    GameObject* object = nullptr;
    Host* host = nullptr;
    float value = 0;
    std::vector<std::string> calls;
};

TEST_F(TweenTest, StartsFromTheValueAtItsFirstUpdateAndEndsAfterItsDuration) {
    TweenHandle h =
        FloatTween(10, 1).SetEase(Ease::Linear).OnComplete([this] { calls.push_back("complete"); });
    value = 4;  // changed after creation: the tween reads its start on its first update
    Step(30);
    // Half way from 4 to 10 is 7; a start read at creation, when value was 0, would have given 5.
    EXPECT_NEAR(value, 7, 1e-3f);
    EXPECT_TRUE(h.IsActive());
    // Frame 59 of 60: completion must not be reported a frame early.
    Step(29);
    EXPECT_TRUE(calls.empty());
    Step(1);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
    EXPECT_FALSE(h.IsActive());
    // Extra frames would show a completion callback that ran twice.
    Step(5);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TweenTest, FromDelayAndRelative) {
    // A start that must not be used: From(1) replaces what the getter would return, and the
    // relative end counts from 1 as well.
    value = 100;
    FloatTween(5, 0.5f).From(1.0f).SetEase(Ease::Linear).SetRelative().SetDelay(0.5f);
    EXPECT_FLOAT_EQ(value, 1);  // From shows the start value at once
    Step(30);
    EXPECT_FLOAT_EQ(value, 1);  // still in the delay
    // The 30 delay frames are over and 15 of the tween's own 30 have run: 1 + 5 * 0.5 = 3.5.
    Step(15);
    EXPECT_NEAR(value, 3.5f, 1e-3f);
    Step(15);
    EXPECT_FLOAT_EQ(value, 6);  // 1 + 5
}

// Created in a frame, first advanced in the next one.
class Starter : public Component {
public:
    float* target = nullptr;
    TweenHandle made;
    void Update() override {
        // An unassigned handle has generation 0, so one tween is made on the first Update; without
        // this check a new one would start each frame.
        if (made.Generation() != 0) return;
        made = Tweens::To<float>([this] { return *target; }, [this](const float& v) { *target = v; }, 1, 1)
                   .SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstAdvancesInTheNextFrame) {
    auto* starter = object->AddComponent<Starter>();
    // Must be set before the first Step, because the tween's lambdas dereference the pointer.
    starter->target = &value;
    Step();  // Start, Update makes the tween; the hook of this frame leaves it alone
    ASSERT_TRUE(starter->made.IsActive());
    EXPECT_FLOAT_EQ(value, 0);
    Step();
    EXPECT_NEAR(value, 1.0f / 60, 1e-5f);
}

TEST_F(TweenTest, RealTimeTweenIgnoresTheTimeScale) {
    float game = 0;
    float real = 0;
    // This tween is still running when the test ends and refers to locals, so no frame may be
    // stepped between the end of the body and the reset in TearDown.
    Tweens::To<float>([&] { return game; }, [&](const float& v) { game = v; }, 1, 1).SetEase(Ease::Linear);
    TweenHandle r = Tweens::To<float>([&] { return real; }, [&](const float& v) { real = v; }, 1, 1)
                        .SetEase(Ease::Linear)
                        .SetUpdate(true);
    // At a hundredth of normal speed, 30 frames are 0.5 s of real time but 0.005 s of game time.
    // SetUpdate(true) put the second tween on real time.
    Time::SetTimeScale(0.01f);
    Step(30);
    EXPECT_NEAR(real, 0.5f, 1e-3f);
    EXPECT_NEAR(game, 0.005f, 1e-4f);
    Step(30);
    EXPECT_FLOAT_EQ(real, 1);
    EXPECT_FALSE(r.IsActive());
    EXPECT_NEAR(game, 0.01f, 1e-4f);
}

// One way of killing a 1 s tween towards 10: after how many frames, and whether the kill should
// finish it first.
struct KillCase {
    const char* name;
    int framesBeforeKill;
    bool complete;
    // A negative number can serve as the marker because no row expects a negative value.
    float expectedValue;  // -1: wherever the tween was
    // Compared in order, so a completing kill must report "complete" before "kill".
    std::vector<std::string> expectedCalls;
};

TEST_F(TweenTest, KilledTweenNeverCallsOnCompleteUnlessAskedTo) {
    const KillCase cases[] = {
        {"before start", 0, false, 0, {"kill"}},
        {"half way", 30, false, -1, {"kill"}},
        {"completing", 30, true, 10, {"complete", "kill"}},
        {"completing before start", 0, true, 10, {"complete", "kill"}},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0;
        calls.clear();
        TweenHandle h = FloatTween(10, 1).OnComplete([this] { calls.push_back("complete"); }).OnKill([this] {
            calls.push_back("kill");
        });
        Step(c.framesBeforeKill);
        const float before = value;
        // With true the value jumps to its end, even if the tween has not had its first update.
        h.Kill(c.complete);
        EXPECT_FALSE(h.IsActive());
        // Longer than the whole tween, so one that survived the kill would still change value or
        // add a second callback.
        Step(90);
        EXPECT_FLOAT_EQ(value, c.expectedValue < 0 ? before : c.expectedValue);
        EXPECT_EQ(calls, c.expectedCalls);
    }
}

TEST_F(TweenTest, KillFromItsOwnCallbackStopsIt) {
    TweenHandle h;
    int updates = 0;
    // The callback takes h by reference because h gets its value after the whole chain has
    // returned; the first update comes later, inside Step.
    h = FloatTween(10, 1)
            .OnUpdate([&] {
                if (++updates == 3) h.Kill();
            })
            .OnComplete([this] { calls.push_back("complete"); });
    Step(90);
    EXPECT_EQ(updates, 3);
    EXPECT_TRUE(calls.empty());
}

// Losing the owner is quieter than Kill(): not even OnKill runs. Both ways of losing it go through
// the same checks, and the deactivated owner is switched on again to show that its tween does not
// come back.
TEST_F(TweenTest, OwnerDestroyedOrDeactivatedKillsTheTweenWithoutCallbacks) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        GameObject* owner = GameObject::Create("owner");
        calls.clear();
        TweenHandle h = Tweens::LocalMove(owner->GetTransform(), {10, 0, 0}, 1)
                            .OnComplete([this] { calls.push_back("complete"); })
                            .OnKill([this] { calls.push_back("kill"); });
        Step(10);
        // Copied now, to compare with where the object stands after it has been reactivated.
        const float x = owner->GetTransform().LocalPosition().x;
        EXPECT_GT(x, 0);
        if (destroy) {
            Destroy(owner);
        } else {
            owner->SetActive(false);
        }
        Step(2);
        EXPECT_FALSE(h.IsActive());
        if (!destroy) {
            owner->SetActive(true);
            // Enough frames to finish the 1 s move, so an unchanged x shows that the tween is
            // really gone and not just suspended.
            Step(60);
            EXPECT_FLOAT_EQ(owner->GetTransform().LocalPosition().x, x);
        }
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(TweenTest, HandleOfAFinishedTweenStaysEmptyWhenItsSlotIsReused) {
    TweenHandle first = FloatTween(1, 0.1f);
    // 0.1 s is 6 frames, so the first tween has ended and its slot is free again.
    Step(10);
    ASSERT_FALSE(first.IsActive());
    TweenHandle second = FloatTween(2, 1);
    // Both handles name the same slot, so the index alone cannot tell them apart; a stale handle
    // must not reach the new tween.
    EXPECT_EQ(second.Index(), first.Index());
    EXPECT_FALSE(first.IsActive());
    first.Kill();  // a no-op on the old handle
    EXPECT_TRUE(second.IsActive());
}

TEST_F(TweenTest, LoopsRestartYoyoAndEndless) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        int frames;
        float expected;
        bool active;
    };
    // A loop lasts 0.5 s, or 30 frames. 45 frames are one and a half loops, 75 are two and a half
    // and 615 are twenty and a half, so each unfinished row stands at 0.5. A finished yoyo of two
    // loops ends where it began, at 0. A count of -1 never ends.
    const Case cases[] = {
        {"restart, mid second loop", 2, LoopType::Restart, 45, 0.5f, true},
        {"restart, done", 2, LoopType::Restart, 60, 1, false},
        {"yoyo, mid way back", 2, LoopType::Yoyo, 45, 0.5f, true},
        {"yoyo, back at start", 2, LoopType::Yoyo, 60, 0, false},
        {"endless yoyo, third loop", -1, LoopType::Yoyo, 75, 0.5f, true},
        {"endless restart, long after", -1, LoopType::Restart, 615, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0;
        TweenHandle h = FloatTween(1, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Step(c.frames);
        EXPECT_NEAR(value, c.expected, 1e-3f);
        EXPECT_EQ(h.IsActive(), c.active);
        // The endless rows would otherwise keep writing value during the rows after them.
        h.Kill();
    }
}

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayResumesIt) {
    TweenHandle h = FloatTween(1, 1).SetEase(Ease::Linear);
    Step(30);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    // Half a second that must not count: the tween still needs its other 30 frames after Play.
    Step(30);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    h.Play();
    Step(30);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, BadSettingsAreRefusedWithALogLine) {
    // Refused settings leave the defaults in place, so the tween runs once, without delay, and
    // ends after 60 frames.
    TweenHandle h = FloatTween(1, 1).SetLoops(0).SetDelay(-1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "loops"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "delay"));
    Step(60);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_FALSE(h.IsActive());
    // The start value's type is checked at run time against the tween's float. From would normally
    // write the start at once, so value staying at 1 shows that nothing was applied.
    FloatTween(1, 1).From(std::string("wrong type"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "From() ignored"));
    EXPECT_FLOAT_EQ(value, 1);
}

// The handle is copied into the routine, but calls stays a reference across the waits and must
// outlive it.
Routine AwaitTween(TweenHandle h, std::vector<std::string>& calls) {
    calls.push_back("waiting");
    co_await WaitForTween(h);
    calls.push_back("resumed at frame " + std::to_string(Time::FrameCount()));
    co_await h.WaitForCompletion();  // already gone: carries on at once
    calls.push_back("done");
}

TEST_F(TweenTest, ARoutineAwaitsATween) {
    TweenHandle h = FloatTween(1, 0.5f);
    host->StartRoutine(AwaitTween(h, calls));
    Step(30);  // the tween ends in frame 30's tween pass, after the routine pass
    EXPECT_EQ(calls, std::vector<std::string>{"waiting"});
    // The routine pass of frame 31 finds the tween gone; the second wait does not suspend, so
    // "done" follows in the same frame.
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"waiting", "resumed at frame 31", "done"}));
}

TEST_F(TweenTest, TransformShortcutsReachTheirEnds) {
    Transform& t = object->GetTransform();
    t.SetLocalEulerAngles({0, 350, 0});
    Tweens::LocalMove(t, {1, 2, 3}, 0.5f);
    Tweens::LocalScale(t, 2, 0.5f);
    // Linear, so that half the time is half the 20 degree turn, which the check after 15 frames
    // relies on. The move and the scale keep the default ease and are compared at their ends.
    TweenHandle turn = Tweens::LocalRotate(t, {0, 10, 0}, 0.5f).SetEase(Ease::Linear);
    Step(15);
    // The short way from 350 to 10 passes 0, not 180.
    EXPECT_NEAR(Mathf::DeltaAngle(t.LocalEulerAngles().y, 0), 0, 0.01f);
    Step(15);
    EXPECT_FALSE(turn.IsActive());
    EXPECT_NEAR(Vector3::Distance(t.LocalPosition(), {1, 2, 3}), 0, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(t.LocalScale(), {2, 2, 2}), 0, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(t.LocalRotation(), Quaternion::Euler(0, 10, 0)), 0, 0.01f);

    GameObject* parent = GameObject::Create("parent");
    // An offset parent separates world from local space: the world target (0, 5, 0) is (-10, 5, 0)
    // in the child's local space.
    parent->GetTransform().SetPosition({10, 0, 0});
    GameObject* child = GameObject::Create("child", parent);
    Tweens::Move(child->GetTransform(), {0, 5, 0}, 0.5f);
    Tweens::LocalRotateQuaternion(child->GetTransform(), Quaternion::Euler(0, 90, 0), 0.5f);
    Step(30);
    EXPECT_NEAR(Vector3::Distance(child->GetTransform().Position(), {0, 5, 0}), 0, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(child->GetTransform().LocalRotation(), Quaternion::Euler(0, 90, 0)), 0,
                0.01f);
}

TEST_F(TweenTest, ShakesStayWithinStrengthAndEndWhereTheyStarted) {
    Transform& t = object->GetTransform();
    t.SetLocalPosition({1, 1, 1});
    // Strength is given per axis, so y and z must not move at all.
    TweenHandle move = Tweens::ShakePosition(t, 0.5f, Vector3{0.5f, 0, 0}, 20, 90, true);
    TweenHandle turn = Tweens::ShakeRotation(t, 0.5f, 30.0f);
    float maxOffset = 0;
    bool moved = false;
    // Stops one frame short of the 30 the shakes last, so that the limits are checked while both
    // still run; the Step after the loop ends them.
    for (int i = 0; i < 29; ++i) {
        Step();
        const Vector3 offset = t.LocalPosition() - Vector3{1, 1, 1};
        EXPECT_FLOAT_EQ(offset.y, 0);
        EXPECT_FLOAT_EQ(offset.z, 0);
        maxOffset = std::max(maxOffset, std::fabs(offset.x));
        // Without this a shake that never moved would pass the upper limits.
        moved = moved || std::fabs(offset.x) > 0.05f;
        // Each of the three axes may turn up to 30 degrees, and together they stay within 30 *
        // sqrt(3), about 52 degrees.
        EXPECT_LE(Quaternion::Angle(t.LocalRotation(), Quaternion::identity()),
                  30.0f * std::sqrt(3.0f) + 0.01f);
    }
    EXPECT_TRUE(moved);
    EXPECT_LE(maxOffset, 0.5f + 1e-5f);
    Step();
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(turn.IsActive());
    // Compared exactly: the last frame must put the start position back, not just come close to
    // it.
    EXPECT_EQ(t.LocalPosition(), (Vector3{1, 1, 1}));
    EXPECT_NEAR(Quaternion::Angle(t.LocalRotation(), Quaternion::identity()), 0, 1e-3f);
}

TEST_F(TweenTest, PathPassesThroughItsPointsAtConstantSpeed) {
    const std::vector<Vector3> points{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    const std::vector<Vector3> samples = PathTween::SampleCurve(points);
    ASSERT_EQ(samples.size(), 21u);  // 10 a segment and the last point
    EXPECT_EQ(samples[0], points[0]);
    // With ten samples a segment, sample 10 is where the first segment ends, so the curve goes
    // through the middle point and does not cut the corner.
    EXPECT_NEAR(Vector3::Distance(samples[10], points[1]), 0, 1e-6f);
    EXPECT_EQ(samples[20], points[2]);

    Transform& t = object->GetTransform();
    // The first waypoint is where the object is: it is not a segment of its own.
    TweenHandle h = Tweens::Path(t, points, 1).SetEase(Ease::Linear);
    std::vector<float> steps;
    Vector3 last = t.Position();
    // Larger than any distance on this path, so the first frame replaces it.
    float closestToMiddle = 10;
    for (int i = 0; i < 60; ++i) {
        Step();
        steps.push_back(Vector3::Distance(last, t.Position()));
        closestToMiddle = std::min(closestToMiddle, Vector3::Distance(t.Position(), points[1]));
        last = t.Position();
    }
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(t.Position(), points[2]);
    // Straight lines through the points are 2.83 long, so a frame covers nearly 0.05. The closest
    // frame can miss the middle point by about half of that, which the limit allows for.
    EXPECT_LT(closestToMiddle, 0.03f);
    for (float s : steps) EXPECT_NEAR(s, steps[0], steps[0] * 0.05f);  // equal distance each frame
}

TEST_F(TweenTest, KillByTargetAndResetDropEverything) {
    GameObject* other = GameObject::Create("other");
    TweenHandle a = Tweens::LocalMove(object->GetTransform(), {1, 0, 0}, 1);
    TweenHandle b = FloatTween(1, 1).SetTarget(host);
    TweenHandle c = Tweens::LocalMove(other->GetTransform(), {1, 0, 0}, 1);
    // Matches the tween on the object's Transform and the one tagged with its Host component, so
    // two are killed while the other object's tween runs on.
    EXPECT_EQ(Tweens::Kill(*object), 2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(c.IsActive());
    TweenManager::Instance().ResetForTests();
    EXPECT_FALSE(c.IsActive());
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

}  // namespace
