#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "src/career/SingleGame.h"
#include "src/career/SingleGameConfig.h"
#include "src/shell/MessageDefine.h"
#include "src/verararo/SingleHeroContrl.h"
#include "tests/src/career/CareerFixture.h"
#include "tests/src/verararo/ShotRig.h"

namespace MessageDefine = game::MessageDefine;
using game::SingleGameConfig;
using game::UIWindowName;
using testing_support::FrameDriver;
using verararo_test::BusRecorder;

namespace {

class CareerEndToEndTest : public career_test::CareerTest {
protected:
    bool Ended() { return Showing(UIWindowName::SingleWin) || Showing(UIWindowName::SingleLose); }
    bool Offered() {
        return Showing(UIWindowName::SingleWinMoreArrow) || Showing(UIWindowName::SingleMoreArrow);
    }

    // One shot as the player takes it: press, hold through the draw and the zoom to the sight, nudge the aim,
    // lift. Answers false when a step never came.
    ::testing::AssertionResult Shoot() {
        BusRecorder chain({MessageDefine::Msg_AimPos, MessageDefine::Msg_Shoot, MessageDefine::Msg_Ready});
        if (!FrameDriver::RunUntil([&] { return controller->contrl && controller->contrl->canOp; }, 300))
            return ::testing::AssertionFailure() << "the hand never got ready";
        const engine::Vector2 at{300, 700};
        engine::Input::PointerDown(at);
        if (!FrameDriver::RunUntil([&] { return chain.Saw(MessageDefine::Msg_AimPos); }, 300))
            return ::testing::AssertionFailure() << "no full draw";
        // Aim lower: the finger's offset from where it went down turns the aim while it is held.
        const engine::Vector2 aimed = at + engine::Vector2{0, -40};
        engine::Input::PointerMove(aimed);
        Step(20);
        engine::Input::PointerUp(aimed);
        Step();
        if (!chain.Saw(MessageDefine::Msg_Shoot)) return ::testing::AssertionFailure() << "no release";
        if (!FrameDriver::RunUntil([&] { return chain.Saw(MessageDefine::Msg_Ready); }, 900))
            return ::testing::AssertionFailure() << "the camera never came back";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(CareerEndToEndTest, LevelOneIsPlayedByTouchToItsEndWindowAndReportedOnce) {
    LogIn();
    UseLevel(1);
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(RunToHud()) << "loading, fly-in and HUD";
    TouchToEnter();
    ASSERT_TRUE(controller->ruchang);

    std::vector<int> grades;
    bool offerTaken = false;
    for (int shot = 0; shot < 12 && !Ended(); ++shot) {
        ASSERT_TRUE(Shoot()) << "shot " << shot + 1;
        grades.push_back(SingleGameConfig::GetInstance().CurBull);
        Step();
        if (Offered()) {
            ASSERT_FALSE(offerTaken) << "one offer per level";
            EXPECT_TRUE(server.RequestsTo("checkpoint/finished").empty())
                << "nothing reported before the end";
            // The offer window's part: two extra arrows, then play on.
            offerTaken = true;
            ui().Close(UIWindowName::SingleWinMoreArrow, false, true);
            ui().Close(UIWindowName::SingleMoreArrow, false, true);
            SingleGameConfig::GetInstance().AddHit(2);
            game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ContinueGame);
        }
    }
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Ended(); }, 60)) << "the level's end window";
    EXPECT_FALSE(Showing(UIWindowName::SingleGame)) << "the HUD has closed";

    ASSERT_TRUE(
        FrameDriver::PumpUntil([&] { return !server.RequestsTo("checkpoint/finished").empty(); }, 3000));
    FrameDriver::PumpFor(250);
    const auto uploads = server.RequestsTo("checkpoint/finished");
    ASSERT_EQ(uploads.size(), 1u) << "one report, at the final end";
    const auto& cur = SingleGameConfig::GetInstance().CurData;
    EXPECT_EQ(uploads[0].Field("passedLevel"), "1");
    EXPECT_EQ(uploads[0].Field("passedStar"), std::to_string(cur.Star));
    EXPECT_EQ(Showing(UIWindowName::SingleWin), cur.OneComplete);
    EXPECT_EQ(cur.Star > 0, cur.OneComplete) << "stars for a win only";
    if (!(cur.OneComplete && cur.TwoComplete && cur.ThreeComplete)) {
        EXPECT_EQ(grades.size(), 5u + (offerTaken ? 2u : 0u)) << "every arrow shot, the extra ones included";
        EXPECT_TRUE(offerTaken) << "logged in, the first end short of all tasks offers extra arrows";
    }
}

}  // namespace
