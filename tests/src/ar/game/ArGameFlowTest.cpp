/*
 * Plays the single-player balloon game through its windows and message bus and checks the state it
 * leaves. A test opens the mode choice, enters the AR window by clicks or the fixture's helpers,
 * then steps frames by hand to let balloons, clock and archer move on. Score, remaining time and
 * the hand objects are static state in ARGameConfig, while balloons and arrows are lent by pools
 * under the controller. A recorder has to exist before the action whose messages it should catch.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "src/ar/game/ARArrowCotrl.h"
#include "src/ar/game/ARGame.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/ar/game/ARHeroContrl.h"
#include "src/ar/game/ARWindow.h"
#include "src/ar/game/ArrowPool.h"
#include "src/ar/game/Qiqiu.h"
#include "src/ar/game/QiqiuPool.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/home/lobby/Menu.h"
#include "src/platform/ar/ArSessionService.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/verararo/aim/Breath.h"
#include "tests/src/ar/game/ArFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace ar_test {
namespace {

namespace MessageDefine = game::MessageDefine;
using game::UIWindowName;
using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;

using ArGameFlowTest = ArTest;

// Balloons do not wait for loading, but the archer does. The press places one balloon and eight
// frames bring eight more, 1 + 8 = 9; three further frames add none. The hand and the arrow are
// checked after canStart, because that is when the archer is armed.
TEST_F(ArGameFlowTest, PlayBeforeLoadingEndsSpawnsAtOnceAndArmsTheArcherWhenLoaded) {
    ASSERT_TRUE(OpenSelect());
    ASSERT_TRUE(UiDriver::Click(WindowRoot(UIWindowName::ArSelect), "singleBtn"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::AR); }));
    ASSERT_TRUE(FindPlane());
    ASSERT_FALSE(Game()->canStart) << "the plane must come before the arrows' second";
    ASSERT_TRUE(UiDriver::Click(WindowRoot(UIWindowName::AR), "btnStart"));
    game::QiqiuPool& pool = *Game()->qPool.Get();
    EXPECT_EQ(pool.usingList.size(), 1u) << "the first in the frame of the press";
    Step(8);
    EXPECT_EQ(pool.usingList.size(), 9u);
    Step(3);
    EXPECT_EQ(pool.usingList.size(), 9u);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Game()->canStart; }));
    EXPECT_TRUE(Archer()->canOp);
    EXPECT_TRUE(game::ARGameConfig::Hand1.Get()->ActiveSelf());
    ASSERT_NE(Game()->arrow.Get(), nullptr);
    EXPECT_TRUE(Game()->arrow.Get()->OnBow());
}

// Predicts a balloon's place by repeating PlaceOne's random draws. The point is the anchor (or the
// origin) plus (0, y, d), and the whole sum is turned about the vertical through the origin, so
// the anchor's offset turns too.
TEST_F(ArGameFlowTest, BalloonsStandAroundTheAnchorTurnedAboutTheWorldsVertical) {
    ASSERT_TRUE(OpenSelect());
    ASSERT_TRUE(EnterSingle());
    struct Case {
        std::optional<engine::Vector3> anchor;
    };
    const Case cases[] = {{std::nullopt}, {engine::Vector3{10, 0, 0}}, {engine::Vector3{-3, -1.2f, 7}}};
    for (const Case& c : cases) {
        if (c.anchor)
            Game()->AddAnchor({*c.anchor, engine::Quaternion::identity()});
        else
            Game()->_anchor.reset();
        // Seeding with 3 twice gives the test and PlaceOne the same sequence. Distance, height and
        // angle must be drawn here in PlaceOne's order and ranges, or the expected point is wrong.
        engine::Random::Seed(3);
        const float d = engine::Random::Range(4.0f, 25.0f);
        const float y = engine::Random::Range(1.0f, 5.0f);
        const float a = engine::Random::Range(0.0f, 360.0f);
        engine::Random::Seed(3);
        Game()->PlaceOne(game::ARGame::kFirstSpread);
        game::Qiqiu* q = Game()->qPool.Get()->usingList.back().Get();
        const engine::Vector3 base = c.anchor.value_or(engine::Vector3::zero()) + engine::Vector3{0, y, d};
        // At 90 degrees (x, z) becomes (z, -x): without an anchor, y = 2 and d = 6 turn (0, 2, 6)
        // into (6, 2, 0).
        const float rad = a * 3.14159265f / 180;
        const engine::Vector3 expected{base.x * std::cos(rad) + base.z * std::sin(rad), base.y,
                                       -base.x * std::sin(rad) + base.z * std::cos(rad)};
        ExpectNear(q->GetTransform().Position(), expected, "placement", 1e-3f);
        q->Unuse();
    }
    // Turned half round, a balloon in front of anchor (10, 0, 0) stands behind the start point.
    Game()->AddAnchor({{10, 0, 0}, engine::Quaternion::identity()});
    const engine::Vector3 turned = engine::Quaternion::Euler(0, 180, 0) * engine::Vector3{10, 2, 6};
    ExpectNear(turned, {-10, 2, -6}, "half turn");
}

// The recorder starts before the first pop, so the announced points add up to TotalScore, provided
// that began at zero. Nine balloons stay in play because a popped one is replaced.
TEST_F(ArGameFlowTest, EachPopBringsOneReplacementFurtherOutAndTheScoreGrows) {
    ASSERT_TRUE(StartGame());
    Step(10);
    ASSERT_EQ(LiveBalloons().size(), 9u);
    BusRecorder anims({MessageDefine::Msg_ShowScoreAnim});
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Archer()->canOp; })) << "the archer never got ready";
        game::Qiqiu* target = LiveBalloons().front();
        ASSERT_TRUE(Pop(*target)) << "pop " << i;
        EXPECT_EQ(LiveBalloons().size(), 9u) << "pop " << i;
    }
    int32_t sum = 0;
    for (int32_t s : anims.Values<int32_t>()) sum += s;
    EXPECT_EQ(game::ARGameConfig::TotalScore, sum);
    EXPECT_GE(anims.Count(), 3u);
}

// Ends a round by its clock and replays it in the same window. The score of 7 is planted so that
// the result text differs from an untouched zero.
TEST_F(ArGameFlowTest, GameOverStopsEverythingAndReplayStartsFresh) {
    ASSERT_TRUE(StartGame());
    Step(10);
    game::QiqiuPool& pool = *Game()->qPool.Get();
    // Counts the balloon objects under the pool, lent or parked. The same number after the replay
    // means that its nine balloons were reused, not made.
    const size_t made = pool.GetTransform().ChildCount();
    game::ARGameConfig::TotalScore = 7;
    game::ARGameConfig::TimeRemain = 0.01f;
    BusRecorder bus({MessageDefine::Msg_GameOver});
    Step();
    EXPECT_EQ(bus.Count(MessageDefine::Msg_GameOver), 1u);
    EXPECT_FALSE(Archer()->canOp);
    EXPECT_FALSE(game::ARGameConfig::Hand1.Get()->ActiveSelf());
    EXPECT_TRUE(LiveBalloons().empty());
    EXPECT_EQ(fakes->analytics.designEvents.back(), "end_ar_single");
    EXPECT_EQ(UiDriver::ReadText(WindowRoot(UIWindowName::AR), "resultPanel/resultScoreTxt"), "7");
    ASSERT_TRUE(UiDriver::Click(WindowRoot(UIWindowName::AR), "resultPanel/btnReplay"));
    EXPECT_EQ(game::ARGameConfig::TotalScore, 0);
    EXPECT_NEAR(game::ARGameConfig::TimeRemain, 60, 0.05);
    Step(10);
    EXPECT_EQ(LiveBalloons().size(), 9u);
    EXPECT_EQ(pool.GetTransform().ChildCount(), made) << "parked balloons are lent first";
    // The replay's tap reaches the archer once the result has gone, as a draw released at once.
    FrameDriver::RunFor(game::ARHeroContrl::kCancelSeconds);
    EXPECT_TRUE(Archer()->canOp);
    int onBow = 0;
    for (auto* arrow :
         Game()->aPool.Get()->GetGameObject()->GetComponentsInChildren<game::ARArrowCotrl>(true))
        onBow += arrow->OnBow();
    EXPECT_EQ(onBow, 1) << "one arrow on the bow after a replay";
}

// Listener counts are read with the choice window already open, so listeners of the lobby and the
// choice are in both numbers and only the game's own can make a difference.
TEST_F(ArGameFlowTest, LeavingRemovesExactlyWhatTheGameAdded) {
    ASSERT_TRUE(OpenSelect());
    auto& bus = game::UnsafeMsgCenter::Instance();
    const char* messages[] = {MessageDefine::Msg_ARStart,   MessageDefine::Msg_Ready,
                              MessageDefine::Msg_Shoot,     MessageDefine::Msg_QiqiuDie,
                              MessageDefine::Msg_GameOver,  MessageDefine::Msg_Retry,
                              MessageDefine::CLOSE_ONEVSONE};
    std::vector<size_t> before;
    for (const char* m : messages) before.push_back(bus.ListenerCount(m));
    ASSERT_TRUE(EnterSingle());
    ASSERT_TRUE(FindPlane());
    engine::Transform* cam = Game()->ShootCamera.Get();
    ASSERT_GT(cam->ChildCount(), 0u);
    // Handles test false once their object is destroyed, which a raw pointer could not tell. They
    // must be taken while the game still exists.
    engine::Handle<engine::GameObject> hand = cam->GetChild(0)->GetGameObject();
    engine::Handle<engine::GameObject> controller = Game()->GetGameObject();
    ASSERT_TRUE(UiDriver::Click(WindowRoot(UIWindowName::AR), "btnClose"));
    Step(30);
    EXPECT_FALSE(controller) << "the controller with its pools is gone";
    EXPECT_FALSE(hand);
    // The arrows, which also hear "Msg_Shoot", are gone with the pools.
    for (size_t i = 0; i < std::size(messages); ++i)
        EXPECT_EQ(bus.ListenerCount(messages[i]), before[i]) << messages[i];
    EXPECT_EQ(game::ArSessionService::Instance().SubscriberCount(), 0u);
}

// The equipped bow's level row decides the draw speed and the bow effect.
TEST_F(ArGameFlowTest, TheEquippedBowSetsTheDrawSpeedAndItsEffect) {
    struct Case {
        int bow;
        double pullSpeed;
        float drawSpeed;
        bool effect;
    };
    // The last row covers a pull speed of 0, which must draw at speed 1 and not stand still.
    const Case cases[] = {{121, 0.9, 0.9f, false}, {122, 1.1, 1.1f, true}, {121, 0, 1, false}};
    for (const Case& c : cases) {
        auto& data = game::GameData::GetInstance();
        // Bow 121 gives level id 12101. The owned item names this id and the speed is stored under
        // it, so both entries must use the same one.
        const int level = c.bow * 100 + 1;
        data.OwnItemDic[c.bow].id = level;
        data.OwnItemDic[c.bow].cate_id = c.bow;
        data.BowLevelDic[level].pull_speed = c.pullSpeed;
        game::UserData::GetInstance().EquipedBowId = c.bow;
        ASSERT_TRUE(StartGame()) << c.bow;  // the archer first runs when the hand shows
        EXPECT_FLOAT_EQ(game::ARGameConfig::HandBreath1.Get()->HandAnim()->Speed(), c.drawSpeed) << c.bow;
        bool found = false;
        for (auto* t : game::ARGameConfig::Hand1.Get()->GetComponentsInChildren<engine::Transform>(true))
            found |= t->GetGameObject()->Name().rfind("gong_eff_", 0) == 0;
        EXPECT_EQ(found, c.effect) << c.bow;
        // Closes the game and brings the lobby back, so that the next row's StartGame makes a new
        // archer, which reads the new bow.
        game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::CLOSE_ONEVSONE);
        game::ManagerScene::CreateController(game::ManagerScene::Menu);
        Step(2);
    }
}

}  // namespace
}  // namespace ar_test
