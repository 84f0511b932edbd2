/*
 * Plays the first career level from loading to its end window and checks what the run leaves
 * behind. The fixture enters the mode and takes the shots; after each one the test reads the grade
 * from the shared SingleGameConfig and makes sure that no offer of more arrows appears. Once the
 * win window is up, it checks the finished tasks, the sounds and the single report the server
 * received.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "src/career/SingleGame.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/player/UserData.h"
#include "src/home/lobby/HomeGamePanel.h"
#include "tests/src/career/CareerFixture.h"
#include "tests/support/BusRecorder.h"

using game::SingleGameConfig;
using game::UIWindowName;
using testing_support::BusRecorder;
using testing_support::FrameDriver;

namespace {

class CareerEndToEndTest : public career_test::CareerTest {};

// Level 1 stands straight ahead at 10 m with no wind: the sight's own aim hits the rings every time, so the
// player wins with every task done before the arrows run out.
TEST_F(CareerEndToEndTest, LevelOneIsWonByAimedShotsAndReportedOnce) {
    LogIn();
    game::UserData::GetInstance().Sex = "1";
    // Set to true beforehand, so that the false read at the end must come from the run itself.
    game::HomeGamePanel::isRequstMysteryInfo = true;
    engine::AudioClips::Register("music/arrow_hit", 0.4);
    UseLevel(1);
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(RunToHud()) << "loading, fly-in and HUD";
    ASSERT_TRUE(controller->cj) << "the scenery";
    EXPECT_EQ(controller->cj->Name(), "scene-1");
    ASSERT_TRUE(controller->Hero) << "the archer of the player's sex";
    // rfind with start 0 can match only at the very beginning, so this is a prefix test: "hero_1"
    // may be followed by anything.
    EXPECT_EQ(controller->Hero->Name().rfind("hero_1", 0), 0u) << controller->Hero->Name();
    TouchToEnter();
    ASSERT_TRUE(controller->ruchang);

    std::vector<int> grades;
    for (int shot = 0; shot < 5 && !Ended(); ++shot) {
        ASSERT_TRUE(Shoot()) << "shot " << shot + 1;
        grades.push_back(SingleGameConfig::GetInstance().CurBull);
        EXPECT_GE(grades.back(), 9) << "shot " << shot + 1 << " on the aim line lands near the centre";
        // One more frame lets the controller act on the finished shot before the test looks for an
        // offer.
        Step();
        ASSERT_FALSE(Offered()) << "no offer: every task is done";
    }
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Ended(); }, 60)) << "the level's end window";
    EXPECT_TRUE(Showing(UIWindowName::SingleWin));
    EXPECT_FALSE(Showing(UIWindowName::SingleGame)) << "the HUD has closed";
    const auto& cur = SingleGameConfig::GetInstance().CurData;
    EXPECT_TRUE(cur.OneComplete && cur.TwoComplete && cur.ThreeComplete);
    // The loop allows five shots, so a count below five means that Ended() stopped it and not the
    // limit.
    EXPECT_LT(grades.size(), 5u) << "the arrow that completes the last task ends the level";
    EXPECT_EQ(engine::Audio::CountCalls("play", "music/arrow_hit"), grades.size()) << "every arrow stuck";
    EXPECT_FALSE(game::HomeGamePanel::isRequstMysteryInfo)
        << "the home screen fetches the mystery shop again";

    ASSERT_TRUE(
        FrameDriver::PumpUntil([&] { return !server.RequestsTo("checkpoint/finished").empty(); }, 3000));
    // A repeated report could only come later, so the test lets time pass and the network settle
    // before it counts exactly one.
    FrameDriver::RunFor(1.5f);
    ASSERT_TRUE(FrameDriver::SettleNetwork());  // a second report sent meanwhile has arrived
    const auto uploads = server.RequestsTo("checkpoint/finished");
    ASSERT_EQ(uploads.size(), 1u) << "one report, at the final end";
    EXPECT_EQ(uploads[0].Field("passedLevel"), "1");
    EXPECT_EQ(uploads[0].Field("passedStar"), std::to_string(cur.Star));
    EXPECT_GT(cur.Star, 0);
}

}  // namespace
