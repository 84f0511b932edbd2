/*
 * Plays tween sequences in steps of a 60th of a second and checks positions, scales and the frames
 * on which callbacks fire. A sequence is built first, with its parts placed at the end or at a
 * given time, and starts with the next Step; after that it takes no more parts. It drives the
 * tweens handed to it, so they end and die with it. The TweenManager is shared between tests, so
 * the fixture resets it before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class SequenceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TweenManager::Instance().ResetForTests();
        object = GameObject::Create("panel");
    }
    void TearDown() override {
        TweenManager::Instance().ResetForTests();
        EngineTest::TearDown();
    }
    std::function<void()> Record(std::string name) {
        return [this, name] { calls.push_back(name + "@" + std::to_string(Time::FrameCount())); };
    }
    Transform& T() { return object->GetTransform(); }

    GameObject* object = nullptr;
    std::vector<std::string> calls;
};

// AppendCallback takes the end as it stands, 0.5 seconds; the interval added later brings the
// total to 0.6 without moving the callback. Callbacks may be inserted in any order, as they fire
// by time: 0.1 on frame 6, 0.3 on frame 18.
TEST_F(SequenceTest, InsertsAndCallbacksFireInTimeOrderOnTheFrameGrid) {
    SequenceHandle s = Tweens::Sequence();
    s.Append(Tweens::LocalMove(T(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Record("move")))
        .Insert(0.25f, Tweens::LocalScale(T(), 2, 0.25f).SetEase(Ease::Linear).OnComplete(Record("scale")))
        .AppendCallback(Record("end"))
        .InsertCallback(0.3f, Record("b"))
        .InsertCallback(0.1f, Record("a"))
        .InsertCallback(0, Record("zero"))
        .AppendInterval(0.1f);
    s.OnComplete(Record("sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.6f);

    Step(15);  // t = 0.25: the inserted scale starts now
    EXPECT_NEAR(T().LocalPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(T().LocalScale().x, 1, 1e-4f);
    Step(8);
    // Frame 23 is 8 frames into the scale's 15.
    EXPECT_NEAR(T().LocalScale().x, 1 + 8.0f / 15, 1e-3f);
    Step(7);
    EXPECT_NEAR(T().LocalScale().x, 2, 1e-5f);
    Step(12);  // t = 0.7: past the end
    // Frame k ends at t = k / 60: a callback at t fires in the first frame whose end reaches it.
    EXPECT_EQ(calls, (std::vector<std::string>{"zero@1", "a@6", "b@18", "move@30", "scale@30", "end@30",
                                               "sequence@36"}));
    EXPECT_FALSE(s.IsActive());
}

// PrependInterval shifts what is already placed by 0.5 seconds, so the second move and the joined
// scale run from 1 to 1.5. That move reads its start when it begins: halfway, at frame 75, x is 1,
// where a start read while building would give 0.5.
TEST_F(SequenceTest, AppendedTweensStartWhereThePreviousEnded) {
    SequenceHandle s = Tweens::Sequence();
    s.Append(Tweens::LocalMove(T(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMove(T(), {1, 2, 0}, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::LocalScale(T(), 3, 0.5f).SetEase(Ease::Linear))
        .PrependInterval(0.5f);
    Step(29);
    EXPECT_EQ(T().LocalPosition(), Vector3::zero());
    Step(1);
    Step(45);
    EXPECT_NEAR(Vector3::Distance(T().LocalPosition(), {1, 1, 0}), 0, 1e-3f);
    EXPECT_NEAR(T().LocalScale().x, 2, 1e-3f);
    Step(15);
    EXPECT_NEAR(Vector3::Distance(T().LocalPosition(), {1, 2, 0}), 0, 1e-5f);
}

// A loop is three parts of 15 frames. Two of them move the same position, so a restart has to
// leave the first move's start, (0, 1, 0), and not the third part's, (5, 1, 0).
TEST_F(SequenceTest, EndlessRestartSequenceReturnsToItsStartStateEachLoop) {
    T().SetLocalPosition({0, 1, 0});
    int loops = 0;
    SequenceHandle s = Tweens::Sequence();
    s.Append(Tweens::LocalMove(T(), {5, 1, 0}, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::LocalScale(T(), 2, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMove(T(), {5, 9, 0}, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0, [&] { ++loops; })
        .SetLoops(-1);
    for (int loop = 1; loop <= 3; ++loop) {
        SCOPED_TRACE(loop);
        Step(44);  // one frame before the end of the loop (45 frames)
        EXPECT_NEAR(T().LocalPosition().x, 5, 1e-4f);
        EXPECT_NEAR(T().LocalPosition().y, 1 + 8 * 14.0f / 15, 1e-3f);
        EXPECT_NEAR(T().LocalScale().x, 2, 1e-4f);
        Step(1);  // the loop ends and the next begins: every recorded start value is back
        // The callback at 0 ran on frame 1 and runs again in the frame that begins a new loop, so
        // the count is one ahead.
        EXPECT_EQ(loops, loop + 1);
        EXPECT_NEAR(T().LocalPosition().x, 0, 1e-4f);
        EXPECT_NEAR(T().LocalPosition().y, 1, 1e-5f);
        EXPECT_NEAR(T().LocalScale().x, 1, 1e-5f);
    }
    Step(1);
    EXPECT_NEAR(T().LocalPosition().x, 5.0f / 15, 1e-3f);
    EXPECT_TRUE(s.IsActive());
}

// On the way back a callback at t fires at 0.5 + (0.5 - t): b at 0.6 seconds, frame 36, and a at
// 0.9, frame 54.
TEST_F(SequenceTest, YoyoSequencePlaysBackAndCrossesCallbacksInReverse) {
    SequenceHandle s = Tweens::Sequence();
    s.Append(Tweens::LocalMove(T(), {2, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.1f, Record("a"))
        .InsertCallback(0.4f, Record("b"))
        .SetLoops(2, LoopType::Yoyo);
    Step(45);
    EXPECT_NEAR(T().LocalPosition().x, 1, 1e-3f);
    Step(15);
    EXPECT_NEAR(T().LocalPosition().x, 0, 1e-5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a@6", "b@24", "b@36", "a@54"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CompleteJumpsToTheEndCrossingWhatIsLeftInOrder) {
    SequenceHandle inner = Tweens::Sequence();
    inner.Append(Tweens::LocalScale(T(), 3, 0.5f)).AppendCallback(Record("inner end"));
    SequenceHandle s = Tweens::Sequence();
    s.InsertCallback(0.1f, Record("a"))
        .Append(Tweens::LocalMove(T(), {4, 0, 0}, 1))
        .Append(inner)
        .InsertCallback(1.2f, Record("b"));
    s.OnComplete(Record("sequence"));
    Step(10);
    s.Complete();
    EXPECT_EQ(T().LocalPosition(), (Vector3{4, 0, 0}));
    EXPECT_EQ(T().LocalScale(), (Vector3{3, 3, 3}));
    // Complete steps no frame, so what was left carries frame 10, and a isn't repeated. b at 1.2
    // seconds precedes the inner end, which has a 1 second move and a 0.5 second scale ahead of
    // it.
    EXPECT_EQ(calls, (std::vector<std::string>{"a@6", "b@10", "inner end@10", "sequence@10"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, KillingASequenceKillsItsTweensSilently) {
    TweenHandle move =
        Tweens::LocalMove(T(), {1, 0, 0}, 1).OnComplete(Record("move")).OnKill(Record("move kill"));
    SequenceHandle s = Tweens::Sequence();
    s.Append(move).AppendCallback(Record("end")).OnKill(Record("sequence kill"));
    Step(10);
    s.Kill();
    EXPECT_FALSE(move.IsActive());
    // Runs past the 60 frames the move would have taken, to show that nothing fires late. The
    // move's own OnKill stays silent too.
    Step(90);
    EXPECT_EQ(calls, std::vector<std::string>{"sequence kill@10"});
}

// Both moves share one time span, so the sequence still ends on frame 30 although the first one's
// object is destroyed on the way.
TEST_F(SequenceTest, ANestedTweenWhoseOwnerDiesIsSkipped) {
    GameObject* other = GameObject::Create("other");
    SequenceHandle s = Tweens::Sequence();
    TweenHandle gone = Tweens::LocalMove(other->GetTransform(), {1, 0, 0}, 0.5f).OnComplete(Record("gone"));
    s.Append(gone).Join(Tweens::LocalMove(T(), {1, 0, 0}, 0.5f)).OnComplete(Record("sequence"));
    Step(5);
    Destroy(other);
    Step(30);
    EXPECT_FALSE(gone.IsActive());
    EXPECT_EQ(T().LocalPosition(), (Vector3{1, 0, 0}));
    EXPECT_EQ(calls, std::vector<std::string>{"sequence@30"});
}

TEST_F(SequenceTest, BuildingMistakesAreRefusedWithALogLine) {
    SequenceHandle s = Tweens::Sequence();
    TweenHandle started = Tweens::LocalMove(T(), {1, 0, 0}, 1);
    s.Append(Tweens::LocalMove(T(), {0, 1, 0}, 0.2f));
    // This step starts both the sequence and the loose tween, which is why the next two Append
    // calls are refused.
    Step();
    s.Append(Tweens::LocalScale(T(), 2, 0.2f));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already started"));
    SequenceHandle other = Tweens::Sequence();
    other.Append(started);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "started on its own"));
    other.Insert(-1, Tweens::LocalScale(T(), 2, 0.2f)).AppendInterval(-2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Insert refused"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AppendInterval refused"));
    // Refused calls leave the sequence as it was, and the chain above goes on after one; the 1
    // second tween added nothing either.
    EXPECT_FLOAT_EQ(other.Duration(), 0);
}

}  // namespace
