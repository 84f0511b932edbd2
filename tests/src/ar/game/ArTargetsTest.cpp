/*
 * Checks how arrows and balloons behave once their pools have lent them out: flight, popping,
 * scoring, bursting and the return to the queue. Every test starts from an entered single-player
 * game with full pools, takes objects from the front of the queues and steps frames by hand until
 * they park at the back. Shots are driven by messages on the bus or by setting a line directly,
 * and BusRecorder catches what is sent in return. Game mode and own id are static, so tests that
 * depend on them set them first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/MeshRenderer.h"
#include "src/ar/game/ARArrowCotrl.h"
#include "src/ar/game/ARGame.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/ar/game/ArArrowShoot.h"
#include "src/ar/game/ArHitData.h"
#include "src/ar/game/ArrowPool.h"
#include "src/ar/game/Qiqiu.h"
#include "src/ar/game/QiqiuPool.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/verararo/GameShare.h"
#include "tests/src/ar/game/ArFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"

namespace ar_test {
namespace {

namespace MessageDefine = game::MessageDefine;
using testing_support::BusRecorder;
using testing_support::FrameDriver;

// The game entered and loaded, before Play: both pools are filled and nothing flies.
class ArTargetsTest : public ArTest {
protected:
    void SetUp() override {
        ArTest::SetUp();
        ASSERT_TRUE(OpenSelect());
        ASSERT_TRUE(EnterSingle());
        // The pools add one object a frame, so these frames fill both queues.
        Step(20);
    }
    game::QiqiuPool& Balloons() { return *Game()->qPool.Get(); }
    game::ArrowPool& Arrows() { return *Game()->aPool.Get(); }
    // A live balloon at `at`, out of the bobbing mode.
    game::Qiqiu& BalloonAt(engine::Vector3 at) {
        game::Qiqiu* q = Balloons().GetQiqiu();
        q->GetTransform().SetPosition(at);
        q->Begin();
        // Begin comes first and the speed is cleared after it, leaving the balloon where the test
        // aims; the bobbing test puts a speed back.
        q->speed = 0;
        return *q;
    }
    // A replayed arrow flying from `from` toward `to`.
    game::ARArrowCotrl& Fly(engine::Vector3 from, engine::Vector3 to) {
        game::ARArrowCotrl* a = Arrows().GetArrow();
        a->SetDirAndDest(from, to);
        return *a;
    }
};

TEST_F(ArTargetsTest, AnArrowModelWithoutATrailGetsTheSharedOne) {
    game::ARArrowCotrl& arrow = Fly({0, 0, 0}, {0, 0, 30});
    Step();
    ASSERT_NE(arrow.eff.Get(), nullptr);
    EXPECT_EQ(arrow.eff.Get()->Name(), "Effect_Arrow_Flying");
    EXPECT_EQ(arrow.eff.Get()->GetTransform().Parent(), arrow.Head.Get());
}

TEST_F(ArTargetsTest, PoolsMakeTheirStockAheadOnePerFrame) {
    EXPECT_EQ(Balloons().unuseQueue.size(), static_cast<size_t>(game::QiqiuPool::kLimite));
    EXPECT_EQ(Arrows().unuseQueue.size(), static_cast<size_t>(game::ArrowPool::kLimite));
    // LoadPrefab adds to the stock already there: one object at once, then one a frame up to a
    // further kLimite, so the counts are taken relative to this one.
    const size_t before = Arrows().unuseQueue.size();
    Arrows().LoadPrefab("prefab/arrow/arrow_202");
    EXPECT_EQ(Arrows().unuseQueue.size(), before + 1);
    Step();
    EXPECT_EQ(Arrows().unuseQueue.size(), before + 2);
    Step(10);
    EXPECT_EQ(Arrows().unuseQueue.size(), before + game::ArrowPool::kLimite);
}

TEST_F(ArTargetsTest, AnArrowPopsEveryBalloonOnItsLineAndParksAfterFiftyUnits) {
    // Run at two frame lengths because the step grows with the frame: at 20 units a second an
    // arrow moves 0.33 units in a 60th and 0.67 in a 30th, and the same balloons must pop either
    // way.
    for (float frame : {1 / 60.0f, 1 / 30.0f}) {
        game::Qiqiu& near = BalloonAt({0, 0, 8});
        game::Qiqiu& far = BalloonAt({0, 0, 16});
        game::Qiqiu& aside = BalloonAt({3, 0, 12});
        game::ARArrowCotrl& arrow = Fly({0, 0, 0}, {0, 0, 30});
        BusRecorder pops({MessageDefine::Msg_QiqiuDie});
        float flown = 0;
        // Fifty units at 20 a second take 2.5 s; the cap of 5 s ends the loop if the arrow never
        // parks.
        while (!arrow.die && flown < 5) {
            FrameDriver::Step(1, frame);
            flown += frame;
        }
        EXPECT_TRUE(near.IsDie()) << frame;
        EXPECT_TRUE(far.IsDie()) << frame;
        EXPECT_FALSE(aside.IsDie()) << frame;
        EXPECT_EQ(pops.Count(), 2u) << frame;
        EXPECT_NEAR(flown, game::ARArrowCotrl::kRange / game::ARArrowCotrl::kSpeed, 2 * frame) << frame;
        EXPECT_FALSE(arrow.GetGameObject()->ActiveSelf());
        EXPECT_EQ(Arrows().unuseQueue.back().Get(), &arrow);
        // The missed balloon is still in play and must be handed back here, while the popped ones
        // need their one-second burst to end before the next pass.
        aside.Unuse();
        FrameDriver::RunFor(1.1f);
    }
}

TEST_F(ArTargetsTest, ALentArrowJumpsBackWithoutPoppingWhatItJumpsPast) {
    game::ARArrowCotrl& first = Fly({0, 0, 0}, {0, 0, 30});
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return first.die; }, 400)) << "the arrow never parked";
    // Placed halfway between the parking spot at z = 50 and the origin: a hit test run over the
    // jump back would cross it, though the new flight never does.
    game::Qiqiu& between = BalloonAt({0, 0, 25});
    // The parked arrow sits 50 out; lent again it starts at the origin heading away from the balloon.
    while (Arrows().unuseQueue.front().Get() != &first) {
        // A parked arrow joins the back of the queue, so the ones ahead of it are drawn until it
        // is next.
        Arrows().GetArrow();
    }
    game::ARArrowCotrl* again = Arrows().GetArrow();
    ASSERT_EQ(again, &first);
    again->SetDirAndDest({0, 0, 0}, {0, 0, -30});
    Step(3);
    EXPECT_FALSE(between.IsDie());
}

TEST_F(ArTargetsTest, OnlyTheArrowOnTheBowAnswersTheShot) {
    game::ARArrowCotrl* onBow = Arrows().GetArrow();
    onBow->HandBreath = game::ARGameConfig::HandBreath1;
    onBow->Ready();
    game::ARArrowCotrl* parked = Arrows().unuseQueue.back().Get();
    game::ARArrowCotrl& replay = Fly({5, 0, 0}, {5, 0, 30});
    const engine::Vector3 replayDir = replay.dir;
    auto& bus = game::UnsafeMsgCenter::Instance();
    bus.RunListener(MessageDefine::Msg_HitPos, engine::Vector3{0, 10, 30});
    bus.RunListener(MessageDefine::Msg_Shoot);
    EXPECT_TRUE(onBow->shoot);
    EXPECT_FALSE(parked->shoot);
    EXPECT_TRUE(parked->die);
    ExpectNear(replay.dir, replayDir, "a replayed arrow keeps its line");
    // Start and facing are read after the shot and before any frame, so six frames at 60 a second
    // give 0.1 s: 120 degrees of spin and 2 units of travel.
    const engine::Vector3 start = onBow->GetTransform().Position();
    const engine::Quaternion facing = onBow->GetTransform().Rotation();
    Step(6);
    EXPECT_NEAR(engine::Quaternion::Angle(facing, onBow->GetTransform().Rotation()), 120, 0.5)
        << "1200 degrees a second";
    ExpectNear(onBow->GetTransform().Forward(), facing.Forward(), "it spins about its line", 1e-3f);
    const engine::Vector3 moved = onBow->GetTransform().Position() - start;
    EXPECT_NEAR(moved.Magnitude(), 20 * 6 / 60.0f, 1e-3);
    ExpectNear(moved.Normalized(), (engine::Vector3{0, 10, 30} - start).Normalized(), "straight at the aim",
               1e-3f);
}

TEST_F(ArTargetsTest, InTheMultiPlayerGameALaunchIsDescribedAndOnlyOwnArrowsPop) {
    game::GameShare::CurMode = 7;
    game::ARGameConfig::self.kcpId = 11;
    game::ARArrowCotrl* onBow = Arrows().GetArrow();
    onBow->HandBreath = game::ARGameConfig::HandBreath1;
    onBow->Ready();
    BusRecorder bus({MessageDefine::Msg_ArShootArrow, MessageDefine::Msg_QiqiuDie});
    game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HitPos, engine::Vector3{0, 0, 30});
    ASSERT_EQ(bus.Count(MessageDefine::Msg_ArShootArrow), 1u);
    const auto shot = *bus.Last<game::ArArrowShoot>(MessageDefine::Msg_ArShootArrow);
    ExpectNear(shot.hitPos, {0, 0, 30}, "aim point");
    ExpectNear(shot.origin, onBow->originPos, "launch point");
    // The bow's arrow is retired and the recorder emptied, so the single Msg_QiqiuDie counted at
    // the end can only come from the four cases.
    onBow->Die();
    bus.Clear();
    struct Case {
        const char* what;
        uint32_t owner;
        bool pops;
    };
    // The balloon belongs to 22 and this phone is 11. An arrow pops it only when its Owner equals
    // the own kcpId; 0, 22 and 33 all fly through.
    const Case cases[] = {{"the carrier's own arrow", 22, false},
                          {"a replayed arrow", 0, false},
                          {"another phone's arrow", 33, false},
                          {"this phone's arrow", 11, true}};
    float z = 6;
    for (const Case& c : cases) {
        game::Qiqiu& balloon = BalloonAt({0, 0, z});
        balloon.SetOwner(22);
        game::ARArrowCotrl& arrow = Fly({0, 0, z - 2}, {0, 0, z + 30});
        // Set before the first frame: the arrow starts 2 units short and reaches the balloon in
        // about 0.1 s, well within the 15 frames (5 units) that follow.
        arrow.Owner = c.owner;
        Step(15);
        EXPECT_EQ(balloon.IsDie(), c.pops) << c.what;
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return arrow.die; }, 400)) << c.what << ": the arrow never parked";
        z += 0.01f;
        if (!balloon.IsDie()) balloon.Unuse();
    }
    ASSERT_EQ(bus.Count(MessageDefine::Msg_QiqiuDie), 1u);
    EXPECT_EQ(*bus.Last<game::ArHitData>(MessageDefine::Msg_QiqiuDie), (game::ArHitData{11, 22}));
}

TEST_F(ArTargetsTest, ScoresAreUniformAndPickTheMaterial) {
    std::array<int, 4> counts{};
    // Index 0 is a filler, as scores run from 1 to 3 and index both arrays directly; the range
    // asserts below stop a bad score before it does so.
    const char* materials[] = {"", "qiqiu_blue", "qiqiu_yellow", "qiqiu_red"};
    for (int i = 0; i < 900; ++i) {
        game::Qiqiu& q = BalloonAt({0, 50, 0});
        ASSERT_GE(q.score, 1);
        ASSERT_LE(q.score, 3);
        ++counts[static_cast<size_t>(q.score)];
        EXPECT_EQ(q.renderObj.Get()->GetComponent<engine::MeshRenderer>()->SharedMaterial()->Name(),
                  materials[q.score]);
        q.Unuse();
    }
    // With 900 even draws each score expects 300 with a standard deviation of about 14, so a
    // margin of 60 leaves room for chance yet catches a skewed draw.
    for (int n = 1; n <= 3; ++n) EXPECT_NEAR(counts[static_cast<size_t>(n)], 300, 60) << n;
}

TEST_F(ArTargetsTest, AFreshBalloonTakesItsScoreAtFirstActivationAReusedOneFromBegin) {
    game::Qiqiu* fresh = Balloons().unuseQueue.front().Get();
    ASSERT_FALSE(fresh->started);
    // Begin draws four values; the first activation draws the fifth.
    engine::Random::Seed(5);
    // The draws are rehearsed in the order and ranges the balloon uses, because each call moves
    // the shared generator on; the values thrown away here still count.
    engine::Random::Range(0.1f, 0.8f);
    engine::Random::Range(0.6f, 1.0f);
    engine::Random::Range(0, 10);
    engine::Random::Range(1, 4);  // Begin's own, unused before the first activation
    const int activationDraw = engine::Random::Range(1, 4);
    // The second Begin takes draws six to nine, and its score is the ninth.
    const int reuseDraw = [] {
        engine::Random::Range(0.1f, 0.8f);
        engine::Random::Range(0.6f, 1.0f);
        engine::Random::Range(0, 10);
        return engine::Random::Range(1, 4);
    }();
    engine::Random::Seed(5);
    game::Qiqiu& q = BalloonAt({0, 50, 0});
    ASSERT_EQ(&q, fresh);
    EXPECT_TRUE(q.started);
    EXPECT_EQ(q.score, activationDraw);
    q.Unuse();
    // Lent next: the queue's front.
    Balloons().unuseQueue.push_front(Balloons().unuseQueue.back());
    // Removing the old back entry completes the move; otherwise the balloon would stand in the
    // queue twice.
    Balloons().unuseQueue.pop_back();
    ASSERT_EQ(&BalloonAt({0, 50, 0}), fresh);
    EXPECT_EQ(fresh->score, reuseDraw);
}

TEST_F(ArTargetsTest, APopBurstsForASecondThenParks) {
    BusRecorder bus(
        {MessageDefine::PLAY_EFFECT, MessageDefine::Msg_ShowScoreAnim, MessageDefine::Msg_QiqiuDie});
    game::Qiqiu& q = BalloonAt({0, 0, 6});
    const int32_t score = q.score;
    const int32_t before = game::ARGameConfig::TotalScore;
    Fly({0, 0, 0}, {0, 0, 30});
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return q.IsDie(); }, 60));
    const std::string n = std::to_string(score);
    // The window's badge plays the score's sound as it hears the score.
    EXPECT_EQ(bus.Entries(), (std::vector<std::string>{"PLAY_EFFECT:AR_BALL_BOOM", "PLAY_EFFECT:" + n,
                                                       "Msg_ShowScoreAnim:" + n, "Msg_QiqiuDie"}));
    EXPECT_EQ(game::ARGameConfig::TotalScore, before + score);
    EXPECT_FALSE(q.renderObj.Get()->ActiveSelf());
    EXPECT_TRUE(q.effObj.Get()->ActiveSelf());
    // The burst ends between 0.9 s and 1.05 s after the pop; by then the balloon's own model is on
    // again, ready for the next loan.
    FrameDriver::RunFor(0.9f);
    EXPECT_TRUE(q.GetGameObject()->ActiveSelf());
    FrameDriver::RunFor(0.15f);
    EXPECT_FALSE(q.GetGameObject()->ActiveSelf());
    EXPECT_TRUE(q.renderObj.Get()->ActiveSelf());
    EXPECT_EQ(Balloons().unuseQueue.back().Get(), &q);
}

TEST_F(ArTargetsTest, BalloonsBobOnlyInTheSinglePlayerGame) {
    for (int mode : {6, 7}) {
        game::GameShare::CurMode = mode;
        game::Qiqiu& q = BalloonAt({0, 50, 0});
        // A speed is set in both modes, so the stillness in mode 7 comes from the mode and not
        // from the zero BalloonAt leaves.
        q.speed = 0.5f;
        const float y = q.GetTransform().Position().y;
        FrameDriver::RunFor(0.5f);
        const float moved = std::fabs(q.GetTransform().Position().y - y);
        if (mode == 6) {
            EXPECT_GT(moved, 0.2f);
            EXPECT_LE(moved, q.h + 0.01f);
        } else {
            EXPECT_EQ(moved, 0);
        }
        q.Unuse();
    }
}

}  // namespace
}  // namespace ar_test
