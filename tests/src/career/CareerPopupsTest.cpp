#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "src/career/LevelInfoWindow.h"
#include "src/career/MapWindow.h"
#include "src/career/SingleGame.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/GameData.h"
#include "src/home/Menu.h"
#include "src/shell/BaseWindow.h"
#include "src/shell/ManagerScene.h"
#include "tests/src/career/CareerFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/UiDriver.h"

using game::SingleGameConfig;
using game::UIWindowName;
using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;
namespace MessageDefine = game::MessageDefine;

namespace {

game::LevelInfo Level12() {
    game::LevelInfo level;
    level.levelId = 12;
    level.taskOneScore = 40;
    level.taskTwoType = 4;
    level.taskTwoNum = 2;
    level.taskThreeType = 0;  // outside 1-4
    level.taskThreeNum = 6;
    return level;
}

// The tasks of Level12 as both windows show them, by row.
void ExpectTasks(engine::GameObject* root, const std::string& panel) {
    const char* rows[][2] = {{"task1", "Get points"}, {"task1Num", "40"}, {"task2", "Hit the bull's eye"},
                             {"task2Num", "2"},       {"task3", ""},          {"task3Num", "6"}};
    for (const auto& [row, text] : rows) EXPECT_EQ(UiDriver::ReadText(root, panel + row), text) << row;
}

class CareerPopupsTest : public career_test::CareerTest {
protected:
    void SetUp() override {
        CareerTest::SetUp();
        game::GameData::GetInstance().LevelDic[12] = Level12();
    }
    engine::GameObject* Root(UIWindowName name) { return ui().GetWindow(name)->GetGameObject(); }
    void ShowLevelInfo(int level) {
        ui().Show(UIWindowName::LevelInfo, true, [level](game::BaseWindow* window) {
            if (auto* info = dynamic_cast<game::LevelInfoWindow*>(window)) info->Level = level;
        });
    }
    static void Back() {
        engine::Input::KeyDown(engine::KeyCode::Escape);
        Step();
    }
    // The way back to the map: Bg and Loading up, then the lobby controller made to open the map.
    void ExpectLobbyWithTheMap() {
        EXPECT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::Bg) && Showing(UIWindowName::Loading); }, 30));
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return game::ManagerScene::CurSceneController.Get() != nullptr; }, 60));
        engine::GameObject* lobby = game::ManagerScene::CurSceneController.Get();
        EXPECT_EQ(lobby->GetTransform().Parent(), &sceneRoot->GetTransform());
        ASSERT_NE(lobby->GetComponent<game::Menu>(), nullptr);
        EXPECT_EQ(lobby->GetComponent<game::Menu>()->GoToView, UIWindowName::Map);
    }
};

TEST_F(CareerPopupsTest, LevelInfoShowsTheLevelAndItsTasksAndOpensOnceFromTheMap) {
    game::MapWindow::GotoLevel = 12;
    ShowLevelInfo(12);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::LevelInfo); }, 30));
    Step();
    EXPECT_EQ(game::MapWindow::GotoLevel, 0) << "the map's automatic opening is used up";
    engine::GameObject* root = Root(UIWindowName::LevelInfo);
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/childPanelCanvas/level"), "LEVEL 12");
    ExpectTasks(root, "Bg/childPanelCanvas/");
}

TEST_F(CareerPopupsTest, LevelInfoBackKeyWaitsForTheEntryThenClosesIntoTheCache) {
    ShowLevelInfo(12);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::LevelInfo); }, 30));
    ASSERT_FALSE(Entered(UIWindowName::LevelInfo));
    Back();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::LevelInfo); }, 60))
        << "the back key during the entry did nothing";
    Back();
    EXPECT_FALSE(Showing(UIWindowName::LevelInfo));
    FrameDriver::RunFor(0.5f);
    EXPECT_NE(ui().GetWindow(UIWindowName::LevelInfo), nullptr) << "kept for the next showing";
}

// Records the level being played when the lobby is told to close.
struct CloseMenuProbe {
    int levelAtClose = -1;
    void On(const game::funmsg::Payload&) { levelAtClose = SingleGameConfig::config.levelId; }
};

TEST_F(CareerPopupsTest, PlayLeavesTheLobbyAndStartsTheChosenLevelBehindLoading) {
    SingleGameConfig::config.levelId = 5;  // the level played before
    CloseMenuProbe probe;
    game::UnsafeMsgCenter::Instance().Register(MessageDefine::CLOSE_MENU, game::funmsg::Bind(&probe, &CloseMenuProbe::On));
    ShowLevelInfo(12);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::LevelInfo); }, 60));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::LevelInfo), "Bg/childPanelCanvas/playBtn"));
    game::UnsafeMsgCenter::Instance().Remove(MessageDefine::CLOSE_MENU, game::funmsg::Bind(&probe, &CloseMenuProbe::On));

    EXPECT_EQ(probe.levelAtClose, 5) << "the lobby closes before the level is chosen";
    EXPECT_EQ(SingleGameConfig::config.levelId, 12);
    EXPECT_EQ(SingleGameConfig::config.taskOneScore, 40);
    EXPECT_EQ(ui().GetWindow(UIWindowName::LevelInfo), nullptr) << "closed without animation and destroyed";
    engine::GameObject* made = game::ManagerScene::CurSceneController.Get();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->GetComponent<game::SingleGame>(), nullptr);
    EXPECT_EQ(made->GetTransform().Parent(), &sceneRoot->GetTransform());
    EXPECT_EQ(fakes->analytics.progressionEvents, std::vector<std::string>{"start:level_12"});
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::Loading); }, 30));
    game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::CLOSE_SINGLE);
    Step();
}

class SingleLoseTest : public CareerPopupsTest {
protected:
    void SetUp() override {
        CareerPopupsTest::SetUp();
        SingleGameConfig::config = Level12();
        SingleGameConfig::GetInstance().TotalBull = 23;
    }
};

TEST_F(SingleLoseTest, EnteringPlaysFailAndShowsTheScoreAndTasks) {
    BusRecorder bus({MessageDefine::PLAY_EFFECT});
    ui().Show(UIWindowName::SingleLose);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::SingleLose); }, 60));
    EXPECT_EQ(bus.Entries(), std::vector<std::string>{"PLAY_EFFECT:fail"});
    engine::GameObject* root = Root(UIWindowName::SingleLose);
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/score"), "23");
    ExpectTasks(root, "Bg/");
}

TEST_F(SingleLoseTest, BackKeyWaitsForTheFadeThenReturnsToTheMapWithoutAnInterstitial) {
    ui().Show(UIWindowName::SingleLose);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::SingleLose); }, 30));
    ASSERT_FALSE(Entered(UIWindowName::SingleLose));
    BusRecorder bus({MessageDefine::CLOSE_SINGLE});
    Back();
    EXPECT_TRUE(bus.Empty()) << "the back key during the fade-in does nothing";
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::SingleLose); }, 60));
    Back();
    EXPECT_EQ(bus.Count(MessageDefine::CLOSE_SINGLE), 1u) << "then it acts as Menu";
    EXPECT_EQ(ui().GetWindow(UIWindowName::SingleLose), nullptr) << "every window closed and destroyed";
    ExpectLobbyWithTheMap();
    EXPECT_EQ(fakes->ads.CallCount("ShowAd"), 0u);
}

TEST_F(SingleLoseTest, RetryAfterADeclinedOfferLeavesNoHudAndAsksForAReplay) {
    ui().Show(UIWindowName::SingleGame);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::SingleGame); }, 60));
    ui().Show(UIWindowName::SingleLose);  // as the declined offer does, over the HUD
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::SingleLose); }, 60));
    BusRecorder bus({MessageDefine::Msg_Retry, MessageDefine::CLOSE_SINGLE});
    engine::LogCapture log;
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::SingleLose), "Bg/retryBtn"));
    EXPECT_EQ(bus.Names(), std::vector<std::string>{"Msg_Retry"});
    EXPECT_TRUE(log.Contains("GA_DesignEvent----single_replay"));
    EXPECT_EQ(ui().GetWindow(UIWindowName::SingleGame), nullptr) << "the HUD is gone; the replay opens a fresh one";
    EXPECT_FALSE(Showing(UIWindowName::SingleLose));
    FrameDriver::RunFor(0.5f);
    EXPECT_NE(ui().GetWindow(UIWindowName::SingleLose), nullptr) << "kept for the next loss";
}

}  // namespace
