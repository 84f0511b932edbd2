/*
 * Runs the career popups through the real window manager and checks what each one shows, sends and
 * leaves behind: level info, the lose window, and the win window with its stars, ads and video
 * bonus. The fixtures build on one another: the base seeds level 12, the lose and win fixtures
 * fill in the result of a game, and the video fixture adds a login, a ready ad and server replies.
 * A test sets this state in statics and singletons before it opens a window, then advances frames
 * until the window is showing or has finished its entry, clicks or presses back, and reads the
 * messages, windows, requests and ad calls that follow. Tests that loop over cases must undo the
 * lobby, popup or cached window of one round before the next, or old state could satisfy the new
 * checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/career/LevelInfoWindow.h"
#include "src/career/MapWindow.h"
#include "src/career/SingleGame.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/home/lobby/Menu.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/ads/MopubCenter.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/gifts/RewardCashWindow.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
#include "src/startup/starter.h"
#include "tests/src/career/CareerFixture.h"
#include "tests/support/AdCentre.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/UiDriver.h"

using game::SingleGameConfig;
using game::UIWindowName;
using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
namespace MessageDefine = game::MessageDefine;

namespace {

// The three numbers 40, 2 and 6 all differ, so a value shown in the wrong row fails the check.
// Type 4 gives the bull's eye text, while type 0 must give an empty label and still show its
// number 6.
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
    // Each row name is appended to the panel path, so the panel must end in a slash: "Bg/" and
    // "task1" give "Bg/task1".
    const char* rows[][2] = {{"task1", "Get points"}, {"task1Num", "40"}, {"task2", "Hit the bull's eye"},
                             {"task2Num", "2"},       {"task3", ""},          {"task3Num", "6"}};
    // A failed row does not stop the loop, so one run reports each wrong row by its name.
    for (const auto& [row, text] : rows) EXPECT_EQ(UiDriver::ReadText(root, panel + row), text) << row;
}

class CareerPopupsTest : public career_test::CareerTest {
protected:
    // The level goes into the table after the base set-up has run, and before a test opens a
    // window that looks it up by its number.
    void SetUp() override {
        CareerTest::SetUp();
        game::GameData::GetInstance().LevelDic[12] = Level12();
    }
    // The window is used without a null check, so call this only once it exists, after a wait for
    // it to show or enter. A destroyed window comes back from GetWindow as null.
    engine::GameObject* Root(UIWindowName name) { return ui().GetWindow(name)->GetGameObject(); }
    // The level is handed over through the callback given to Show. It is captured by value, so the
    // callback stays valid even if it runs after this method has returned.
    void ShowLevelInfo(int level) {
        ui().Show(UIWindowName::LevelInfo, true, [level](game::BaseWindow* window) {
            if (auto* info = dynamic_cast<game::LevelInfoWindow*>(window)) info->Level = level;
        });
    }
    // The key press needs a frame after it, because the windows get to react to input only as
    // frames run.
    static void Back() {
        engine::Input::KeyDown(engine::KeyCode::Escape);
        Step();
    }
    // The way back to the map: Bg and Loading up, then the lobby controller made to open the map.
    void ExpectLobbyWithTheMap() {
        EXPECT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::Bg) && Showing(UIWindowName::Loading); }, 30));
        // The controller is waited for because it appears some time after the click. The ASSERT
        // guards the uses of the pointer below, but a failure here returns only from this helper,
        // not from the calling test.
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return game::ManagerScene::CurSceneController.Get() != nullptr; }, 60));
        engine::GameObject* lobby = game::ManagerScene::CurSceneController.Get();
        EXPECT_EQ(lobby->GetTransform().Parent(), &sceneRoot->GetTransform());
        ASSERT_NE(lobby->GetComponent<game::Menu>(), nullptr);
        EXPECT_EQ(lobby->GetComponent<game::Menu>()->GoToView, UIWindowName::Map);
    }
};

TEST_F(CareerPopupsTest, LevelInfoShowsTheLevelAndItsTasksAndOpensOnceFromTheMap) {
    // The waiting level is the same one that the window is opened for, so the check for 0 below
    // shows that opening it cleared the request.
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
    // Proves that the entry is still running, so the key press below really falls inside it.
    // Without this check a fast entry would make the next wait prove nothing.
    ASSERT_FALSE(Entered(UIWindowName::LevelInfo));
    Back();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::LevelInfo); }, 60))
        << "the back key during the entry did nothing";
    Back();
    EXPECT_FALSE(Showing(UIWindowName::LevelInfo));
    // Half a second lets the closing finish, so a window found afterwards is a cached one and not
    // one still on its way out.
    FrameDriver::RunFor(0.5f);
    EXPECT_NE(ui().GetWindow(UIWindowName::LevelInfo), nullptr) << "kept for the next showing";
}

// Records the level being played when the lobby is told to close.
struct CloseMenuProbe {
    // Stays at -1 if the message never arrives, so a lost message fails the check instead of
    // passing as a level.
    int levelAtClose = -1;
    void On(const game::funmsg::Payload&) { levelAtClose = SingleGameConfig::config.levelId; }
};

TEST_F(CareerPopupsTest, PlayLeavesTheLobbyAndStartsTheChosenLevelBehindLoading) {
    // Level 5 must differ from the level chosen below. If the lobby were closed after the choice,
    // the probe would read 12 instead of 5.
    SingleGameConfig::config.levelId = 5;  // the level played before
    CloseMenuProbe probe;
    // The callback points at the local probe, so it is removed after the click with the same
    // object and method, before the probe goes out of scope.
    game::UnsafeMsgCenter::Instance().Register(MessageDefine::CLOSE_MENU, game::funmsg::Bind(&probe, &CloseMenuProbe::On));
    ShowLevelInfo(12);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::LevelInfo); }, 60));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::LevelInfo), "Bg/childPanelCanvas/playBtn"));
    game::UnsafeMsgCenter::Instance().Remove(MessageDefine::CLOSE_MENU, game::funmsg::Bind(&probe, &CloseMenuProbe::On));

    // No wait stands between the click and these checks: the closing, the choice of level, the
    // destroyed window and the new controller must all be there when the click returns.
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
    // The click has started a real game. This message tells it to close, and the step gives it a
    // frame to do so before the fixture goes down.
    game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::CLOSE_SINGLE);
    Step();
}

// A lost game on level 12: the score of 23 is below the 40 points that the first task asks for.
// Both the level table and the current config hold Level12, so ExpectTasks fits this window too.
class SingleLoseTest : public CareerPopupsTest {
protected:
    void SetUp() override {
        CareerPopupsTest::SetUp();
        SingleGameConfig::config = Level12();
        SingleGameConfig::GetInstance().TotalBull = 23;
    }
};

TEST_F(SingleLoseTest, EnteringPlaysFailAndShowsTheScoreAndTasks) {
    // The recorder is made before the window is shown, since the sound is sent during the entry.
    // Comparing the whole list also rules out a second effect.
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
    // Recording starts while the fade-in still runs, so it covers both presses. The count of 1
    // after the second press shows that the first was dropped and not saved up for later.
    BusRecorder bus({MessageDefine::CLOSE_SINGLE});
    Back();
    EXPECT_TRUE(bus.Empty()) << "the back key during the fade-in does nothing";
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::SingleLose); }, 60));
    Back();
    EXPECT_EQ(bus.Count(MessageDefine::CLOSE_SINGLE), 1u) << "then it acts as Menu";
    EXPECT_EQ(ui().GetWindow(UIWindowName::SingleLose), nullptr) << "every window closed and destroyed";
    ExpectLobbyWithTheMap();
    // Checked last, after the lobby has been built, so an ad shown at some point on the way back
    // would be counted as well.
    EXPECT_EQ(fakes->ads.CallCount("ShowAd"), 0u);
}

TEST_F(SingleLoseTest, RetryAfterADeclinedOfferLeavesNoHudAndAsksForAReplay) {
    // The HUD is opened first so that Retry has one to remove. Otherwise the null check on it
    // below would pass without showing anything.
    ui().Show(UIWindowName::SingleGame);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::SingleGame); }, 60));
    ui().Show(UIWindowName::SingleLose);  // as the declined offer does, over the HUD
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::SingleLose); }, 60));
    // CLOSE_SINGLE is recorded although it is not expected: the exact list with Msg_Retry alone
    // then proves that a retry does not also close the game.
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

// A won level 12 scored 57, with the stars and task two as each test sets them.
class SingleWinTest : public CareerPopupsTest {
protected:
    void SetUp() override {
        CareerPopupsTest::SetUp();
        SingleGameConfig::config = Level12();
        SingleGameConfig::nextConfig = Level12();
        // The next level starts as a copy of level 12 and only its number changes. Nothing else in
        // this fixture uses 13, so finding 13 on the map later shows that it came from here.
        SingleGameConfig::nextConfig->levelId = 13;
        SingleGameConfig::GetInstance().TotalBull = 57;
        // The default is one star without task two. Tests that need another result call Stars
        // again before they show the window.
        Stars(1, false);
    }
    // With two stars, the flag decides which of the later ones lights up: true gives star two,
    // false gives star three.
    static void Stars(int n, bool two) {
        SingleGameConfig::GetInstance().CurData.Star = n;
        SingleGameConfig::GetInstance().CurData.TwoComplete = two;
    }
    engine::GameObject* Win() { return Root(UIWindowName::SingleWin); }
    // The part must exist in the window, because the result of Find is used directly. A hidden
    // part is still expected to be found.
    bool Active(const char* part) { return UiDriver::Find(Win(), part)->ActiveSelf(); }
    void ShowWin() {
        ui().Show(UIWindowName::SingleWin);
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::SingleWin); }, 30));
    }
    // The limit is far higher than for showing alone, because the entry ends only after the stars
    // have landed and the buttons have appeared.
    void EnterWin() {
        ShowWin();
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::SingleWin); }, 400));
    }
    engine::Button* Video() { return UiDriver::Find(Win(), "Bg/video")->GetComponent<engine::Button>(); }
    bool VideoGrey() { return UiDriver::Find(Win(), "Bg/video")->GetComponent<engine::Image>()->Grey(); }
    // Back on the map: the lobby controller is told to go, and every window with it.
    void LeaveLobby() {
        // Needed between rounds that end on the map. If the old lobby and its windows stayed, they
        // could satisfy ExpectLobbyWithTheMap in the next round before the click had done
        // anything.
        game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::CLOSE_MENU);
        ui().CloseAllWindow(false, true);
        Step(2);
    }
    // Three stars with a lucky cash record of 15, a ready video and rewarded ads on.
    void LuckyCashPending() {
        Stars(3, true);
        // Loops call this once per round, so a new video is made ready only when none is
        // available.
        if (!game::SDKManager::IsRewardADAvailable("Rewarded-01")) ReadyVideo();
        game::DataCache::Instance().singleInfo = game::RewardCashInfo{true, 15};
        game::GameData::isOpenRewardAndAds = true;
    }
};

TEST_F(SingleWinTest, StarsLandByTheirCountAndTaskTwoThenNextAndRetryFollow) {
    struct Case {
        const char* name;
        int stars;
        bool two;
        int level;
        bool star1, star2, star3, next, retry;
    };
    // Next depends on the level and Retry on the stars. Level 240 hides Next, three stars hide
    // Retry, and three stars on level 240 hide both. Two stars without task two leave a gap in the
    // middle: stars one and three are on, star two is off.
    const Case cases[] = {
        {"one star", 1, false, 12, true, false, false, true, true},
        {"two stars, task three done", 2, false, 12, true, false, true, true, true},
        {"two stars, task two done", 2, true, 12, true, true, false, true, true},
        {"three stars", 3, true, 12, true, true, true, true, false},
        {"the last level", 1, false, 240, true, false, false, false, true},
        {"three stars on the last level", 3, true, 240, true, true, true, false, false},
    };
    // Every case after the first reuses the cached window of the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Level and stars are set before the window is shown, since its entry works from them.
        SingleGameConfig::config.levelId = c.level;
        Stars(c.stars, c.two);
        ShowWin();
        // One frame lets the entry hide its parts. This matters from the second case on, where the
        // cached window still has the stars and buttons of the case before.
        Step();
        for (const char* part : {"Bg/star1", "Bg/star2", "Bg/star3", "Bg/next", "Bg/retry"})
            EXPECT_FALSE(Active(part)) << part << " hidden when the entry starts";
        EXPECT_EQ(UiDriver::ReadText(Win(), "Bg/score"), "57");
        // A moment chosen between two events: the first star is already down, but the buttons must
        // not be there yet, even in the cases with a single star.
        FrameDriver::RunFor(0.9f);
        EXPECT_TRUE(Active("Bg/star1")) << "the first star has landed";
        EXPECT_FALSE(Active("Bg/next") || Active("Bg/retry")) << "not during the landing";
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::SingleWin); }, 400));
        EXPECT_EQ(Active("Bg/star1"), c.star1);
        EXPECT_EQ(Active("Bg/star2"), c.star2);
        EXPECT_EQ(Active("Bg/star3"), c.star3);
        EXPECT_EQ(Active("Bg/next"), c.next);
        EXPECT_EQ(Active("Bg/retry"), c.retry);
        // Closed with these flags the window is hidden but stays cached, which is what makes the
        // next case test a reused window.
        ui().Close(UIWindowName::SingleWin, false, false);
        Step(2);
        ASSERT_NE(ui().GetWindow(UIWindowName::SingleWin), nullptr) << "kept for the next case";
    }
}

TEST_F(SingleWinTest, EachLandingShakesThePanelAndSoundsOnlyWithEffectsOn) {
    // Three stars mean three landings, hence the three plays expected below with effects on.
    Stars(3, true);
    ASSERT_EQ(engine::AudioClips::LoadTable(game::starter::kAudioClipTable), "");  // as start-up does
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        game::SoundManager* sound = game::SoundManager::GetInstance();
        if (effects) sound->OpenEffect(); else sound->CloseEffect();
        // Drops the sounds of the round before. Otherwise the round with effects off would still
        // count the three plays of the first round and not 0.
        engine::Audio::ClearCalls();
        ShowWin();
        engine::RectTransform* panel = UiDriver::Find(Win(), "Bg")->GetComponent<engine::RectTransform>();
        // The resting position is taken right after the window shows, before a star has landed.
        // Taken in the middle of a shake, it would make the check for the return meaningless.
        const engine::Vector2 base = panel->AnchoredPosition();
        int shakenFrames = 0;
        ASSERT_TRUE(FrameDriver::RunUntil(
            [&] {
                // The position is sampled inside the wait condition, so the panel is observed
                // throughout the entry and not just at its end.
                const engine::Vector2 at = panel->AnchoredPosition();
                if (at.x != base.x || at.y != base.y) ++shakenFrames;
                return Entered(UIWindowName::SingleWin);
            },
            400));
        EXPECT_GT(shakenFrames, 10) << "the panel shook";
        // The comparison is exact, so the shake has to end by restoring the starting position, not
        // merely close to it.
        EXPECT_EQ(panel->AnchoredPosition().x, base.x) << "and came back";
        EXPECT_EQ(panel->AnchoredPosition().y, base.y);
        EXPECT_EQ(engine::Audio::CountCalls("play", "music/star_land"), effects ? 3u : 0u);
        ui().Close(UIWindowName::SingleWin, false, false);
        Step(2);
    }
}

TEST_F(SingleWinTest, BackKeyWaitsForTheStarsThenActsAsMenu) {
    Stars(2, true);
    ShowWin();
    BusRecorder bus({MessageDefine::CLOSE_SINGLE});
    // After one second the landing is still going on, which the next line confirms before the key
    // is pressed.
    FrameDriver::RunFor(1.0f);
    ASSERT_FALSE(Entered(UIWindowName::SingleWin));
    Back();
    EXPECT_TRUE(bus.Empty()) << "the back key during the landing does nothing";
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::SingleWin); }, 400));
    Back();
    EXPECT_EQ(bus.Count(MessageDefine::CLOSE_SINGLE), 1u);
    ExpectLobbyWithTheMap();
    EXPECT_EQ(fakes->ads.CallCount("ShowAd"), 0u) << "no interstitial on the way to the map";
}

TEST_F(SingleWinTest, NextOpensTheMapOnTheNextLevelAndRetryAsksForAReplay) {
    // Cleared first, so the 13 found after the click can only have been set by Next.
    game::MapWindow::GotoLevel = 0;
    EnterWin();
    ASSERT_TRUE(UiDriver::Click(Win(), "Bg/next"));
    ExpectLobbyWithTheMap();
    EXPECT_EQ(game::MapWindow::GotoLevel, 13);
    LeaveLobby();

    // Retry needs the win window again, as Next has left for the lobby. LeaveLobby has cleared
    // that away first.
    EnterWin();
    BusRecorder bus({MessageDefine::Msg_Retry, MessageDefine::CLOSE_SINGLE});
    engine::LogCapture log;
    ASSERT_TRUE(UiDriver::Click(Win(), "Bg/retry"));
    EXPECT_EQ(bus.Names(), std::vector<std::string>{"Msg_Retry"});
    EXPECT_TRUE(log.Contains("GA_DesignEvent----single_replay"));
    FrameDriver::RunFor(0.5f);
    EXPECT_FALSE(Showing(UIWindowName::SingleWin));
    EXPECT_NE(ui().GetWindow(UIWindowName::SingleWin), nullptr) << "kept for the replay's end";
}

// The level counted towards a rule that shows on every level: Next and Retry each let it show first.
TEST_F(SingleWinTest, NextAndRetryShowADueInterstitialFirst) {
    using IC = game::InterstitialController;
    LogIn();
    ReadyVideo();
    testing_support::InterstitialOnEveryLevel();
    // This is a running total over the whole test, so each round compares it with its own starting
    // value instead of with 1.
    auto interstitials = [&] { return testing_support::InterstitialsShown(fakes->ads); };
    struct Case {
        const char* button;
        const char* after;  // what the action sends
    };
    for (const Case& c : {Case{"Bg/next", MessageDefine::CLOSE_SINGLE}, Case{"Bg/retry", MessageDefine::Msg_Retry}}) {
        SCOPED_TRACE(c.button);
        // Each round needs a loaded interstitial, and the first round uses one up by showing it.
        // The centre itself may not exist yet, hence the null check before it is asked.
        ASSERT_TRUE(FrameDriver::RunUntil(
            [] {
                game::MopubCenter* centre = game::MopubCenter::GetInstance();
                return centre && centre->HasInterstitial();
            },
            300));
        // No game is played here, so the finished level is counted by hand and the rules are then
        // started, which makes the interstitial due before the window opens.
        IC::CountSingleGame();
        IC::Begin(IC::SingleGame);
        // Read before the window enters, so exactly one interstitial is allowed for the entry and
        // the click together.
        const size_t before = interstitials();
        EnterWin();
        BusRecorder bus({c.after});
        ASSERT_TRUE(UiDriver::Click(Win(), c.button));
        EXPECT_EQ(interstitials(), before + 1);
        EXPECT_EQ(bus.Count(c.after), 1u) << "and the action goes on";
        // Turning one side into a string compares the text of the names and not the addresses of
        // two character pointers. Only CLOSE_SINGLE leads to the lobby; after a retry it is enough
        // to let the window close.
        if (c.after == std::string(MessageDefine::CLOSE_SINGLE)) {
            ExpectLobbyWithTheMap();
            LeaveLobby();
        } else {
            FrameDriver::RunFor(0.5f);
        }
    }
}

TEST_F(SingleWinTest, LuckyCashComesFirstOnceAndThenTheChosenActionRuns) {
    struct Case {
        const char* name;
        const char* button;
        const char* after;  // the message the action sends
    };
    for (const Case& c : {Case{"retry", "Bg/retry", MessageDefine::Msg_Retry},
                          Case{"menu", "Bg/menuBtn", MessageDefine::CLOSE_SINGLE},
                          Case{"next", "Bg/next", MessageDefine::CLOSE_SINGLE}}) {
        SCOPED_TRACE(c.name);
        // Set again in each round, because the offer of the round before has used up the cash
        // record.
        LuckyCashPending();
        EnterWin();
        // Three stars keep Retry hidden; its handler still passes the gate first.
        if (c.button == std::string("Bg/retry")) UiDriver::Find(Win(), "Bg/retry")->SetActive(true);
        // Recording starts before the click, so an action that ran ahead of the offer would be
        // caught by the check for an empty recorder below.
        BusRecorder bus({c.after});
        ASSERT_TRUE(UiDriver::Click(Win(), c.button));
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::RewardCash); }, 120));
        auto* offer = dynamic_cast<game::RewardCashWindow*>(ui().GetWindow(UIWindowName::RewardCash));
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->CashNum, 15);
        EXPECT_EQ(offer->Mode, 1);
        EXPECT_EQ(offer->Level, 1);
        EXPECT_FALSE(game::DataCache::Instance().singleInfo.has_value()) << "the record is used up";
        EXPECT_TRUE(bus.Empty()) << "nothing else until the offer closes";
        FrameDriver::RunFor(1.1f);  // the close button shows after a second
        ASSERT_TRUE(UiDriver::Click(offer->GetGameObject(), "Bg/closeBtn"));
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus.Count(c.after) > 0; }, 120));
        // The extra half second after the first message gives a second one time to arrive, so the
        // count of 1 means once and not just once so far.
        FrameDriver::RunFor(0.5f);
        EXPECT_EQ(bus.Count(c.after), 1u) << "the action runs once";
        if (c.after == std::string(MessageDefine::CLOSE_SINGLE)) {
            ExpectLobbyWithTheMap();
            LeaveLobby();
        }
    }
}

TEST_F(SingleWinTest, FewerStarsOrNoVideoLeaveAtOnce) {
    // The order matters: the round without a video runs first, because ReadyVideo in the second
    // would make one available. Each round breaks a single condition: three stars without a video,
    // then two stars with one.
    for (bool fewer : {false, true}) {
        SCOPED_TRACE(fewer ? "two stars" : "no video ready");
        game::DataCache::Instance().singleInfo = game::RewardCashInfo{true, 15};
        game::GameData::isOpenRewardAndAds = true;
        Stars(fewer ? 2 : 3, true);
        if (fewer) ReadyVideo();
        // Confirms that the round starts as intended: no rewarded ad in the first, one available
        // in the second.
        ASSERT_EQ(game::SDKManager::IsRewardADAvailable("Rewarded-01"), fewer);
        EnterWin();
        BusRecorder bus({MessageDefine::CLOSE_SINGLE});
        ASSERT_TRUE(UiDriver::Click(Win(), "Bg/menuBtn"));
        // Counted straight after the click without a wait, since with no offer in the way the
        // action must run at once.
        EXPECT_EQ(bus.Count(MessageDefine::CLOSE_SINGLE), 1u);
        EXPECT_FALSE(Showing(UIWindowName::RewardCash));
        EXPECT_TRUE(game::DataCache::Instance().singleInfo.has_value()) << "the record waits for a later win";
        ExpectLobbyWithTheMap();
        LeaveLobby();
    }
}

TEST_F(SingleWinTest, VideoButtonIsGreyAndDeadLoggedOut) {
    // The video is made ready all the same, so the missing login is the only reason left for a
    // dead button.
    game::HttpNetWork::isLogin = false;
    ReadyVideo();
    EnterWin();
    EXPECT_TRUE(VideoGrey());
    EXPECT_FALSE(Video()->Interactable());
    (void)UiDriver::Click(Win(), "Bg/video");
    // The result of the click is ignored on purpose. What counts is that no code is requested, and
    // the half second gives such a request time to show up.
    FrameDriver::RunFor(0.5f);
    EXPECT_TRUE(server.RequestsTo("verificationCode").empty());
}

// Logged in with a ready video and a video tier of 120 coins.
class SingleWinVideoTest : public SingleWinTest {
protected:
    void SetUp() override {
        SingleWinTest::SetUp();
        LogIn();
        ReadyVideo();
        game::AdCoinConfig tier;
        tier.range = {0, 1000000};
        // The amount on the button, the amount claimed from the server and the coins that fly must
        // all be this 120.
        tier.single_win_span = 120;
        game::DataCache::Instance().AdCoinData = game::AdCoinConfigList{{tier}};
        // A grant moves the balance from 500 to the 620 of the reply, which is 500 + 120. A
        // refusal has to leave it at 500.
        game::UserData::GetInstance().SetCoin(500, true);
        server.SetReply("verificationCode",
                        FakeGameServer::Reply::Json(R"({"code":"200","success":"true","data":{"code":"v-77"}})"));
        // The window is already open when a test body starts, so login, tier and balance must be
        // in place above this line. Replies are read later, so tests can still replace those.
        EnterWin();
    }
    // Taps the video button and lets the code arrive and the video start.
    void WatchStarts() {
        ASSERT_TRUE(UiDriver::Click(Win(), "Bg/video"));
        // The tag is the sign that the code has arrived and the video belongs to this window. The
        // wait below then sees the Waiting window go.
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return game::SDKManager::videoPos == "single_win_video"; }, 3000));
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return !Showing(UIWindowName::Waiting); }, 3000));
    }
    // Sends the end of a video by hand, without playing one. Set videoPos first, because the win
    // window answers only to its own tag.
    static void VideoOver(bool finished) {
        game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_VideoOver, finished);
    }
    // Tells whether exactly this many requests were made. It waits for the count to be reached,
    // lets the network settle and compares again, so with a count of 1 a late second request gives
    // false. With 0 there is nothing to wait for, and only the settled total counts.
    bool Settled(const char* path, size_t count) {
        if (count > 0 && !FrameDriver::PumpUntil([&] { return server.RequestsTo(path).size() >= count; }, 3000))
            return false;
        return FrameDriver::SettleNetwork() && server.RequestsTo(path).size() == count;
    }
};

TEST_F(SingleWinVideoTest, AWatchedVideoGrantsTheTierOnceAndFliesTheCoins) {
    EXPECT_FALSE(VideoGrey());
    EXPECT_EQ(UiDriver::ReadText(Win(), "Bg/video/videoNum"), "+120");
    // The reply has to be in place before the video starts, because its end sends the claim
    // without a further click.
    server.SetReply("reward/freeCoin",
                    FakeGameServer::Reply::Json(R"({"code":"200","success":"true","data":{"current_coin":620,"current_cash":3}})"));
    WatchStarts();
    EXPECT_EQ(game::HttpNetWork::vertificationCode, "v-77");
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return VideoGrey(); }, 120)) << "the video's end turns it off";
    EXPECT_FALSE(Video()->Interactable());
    ASSERT_TRUE(Settled("reward/freeCoin", 1));
    // The claim must carry the code fetched before the video, v-77, and the amount of the tier.
    const auto grant = server.RequestsTo("reward/freeCoin")[0];
    EXPECT_EQ(grant.Field("type"), "3");
    EXPECT_EQ(grant.Field("code"), "v-77");
    EXPECT_EQ(grant.Field("video_coin"), "120");
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::AddCurrency); }, 120));
    auto* pop = dynamic_cast<game::AddCurrencyWindow*>(ui().GetWindow(UIWindowName::AddCurrency));
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->AddNum, 120);
    EXPECT_EQ(pop->AnimType, game::CurrencyAnimType::Coin);
    EXPECT_EQ(game::UserData::GetInstance().GetCoin(), 620);
    std::vector<std::string> kinds;
    // Uploads run side by side, so the server may take them in any order.
    for (const auto& ad : server.RequestsTo("ads/upload")) kinds.push_back(ad.Field("type"));
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::string>{"VideoButtonClick", "VideoButtonShow", "VideoReward"}));
}

// The first refusal after a watched video, the next as a later video's end would ask again.
TEST_F(SingleWinVideoTest, RefusedGrantShowsItsErrorAndKeepsTheBalance) {
    struct Case {
        const char* name;
        const char* reply;
        const char* term;  // of the message, translated
    };
    // The second case shows that the code 200 alone is no grant: success must be true as well.
    const Case cases[] = {
        {"a refusal with a known code", R"({"code":"1","success":"false"})", "You already claimed this!"},
        {"a success without the grant", R"({"code":"200","success":"false"})", "Connection error"},
    };
    // Counts the claims made so far. It picks the way into each round and gives the total that
    // Settled expects: 1 after the first round, 2 after the second.
    size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetReply("reward/freeCoin", FakeGameServer::Reply::Json(c.reply));
        if (asked == 0) {
            WatchStarts();
        } else {
            // The first video has switched the button off, so the second round cannot click it
            // again and sends the end of a video directly.
            game::SDKManager::videoPos = "single_win_video";
            VideoOver(true);
        }
        ASSERT_TRUE(Settled("reward/freeCoin", ++asked));
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::TipsSingleButton); }, 120));
        engine::GameObject* tips = ui().GetWindow(UIWindowName::TipsSingleButton)->GetGameObject();
        EXPECT_EQ(UiDriver::ReadText(tips, "Bg/contentTxt"), engine::LocalizationTable::Instance().Translate(c.term));
        EXPECT_EQ(UiDriver::ReadText(tips, "Bg/Button/ButtonTxt"), "Continue");
        EXPECT_FALSE(Showing(UIWindowName::AddCurrency)) << "no coins fly for a refusal";
        EXPECT_EQ(game::UserData::GetInstance().GetCoin(), 500);
        // The message must be gone before the next round, or its wait for the same window would be
        // met by the old one.
        ui().CloseAllPopWindow(false, true);
        Step(2);
    }
}

// A granted bonus whose reply carries the coins but not the cash is a grant: no error, no second claim with the
// spent code.
TEST_F(SingleWinVideoTest, AGrantWithTheCoinsOnlyFliesTheCoinsAndClaimsOnce) {
    // A starting cash of 3 shows the difference between a field that was left out and a zero: the
    // balance must not drop to 0.
    game::UserData::GetInstance().SetCash(3, true);
    server.SetReply("reward/freeCoin",
                    FakeGameServer::Reply::Json(R"({"code":"200","success":"true","data":{"current_coin":620}})"));
    WatchStarts();
    ASSERT_TRUE(Settled("reward/freeCoin", 1));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::AddCurrency); }, 120));
    EXPECT_FALSE(Showing(UIWindowName::TipsDoubleButton));
    EXPECT_FALSE(Showing(UIWindowName::TipsSingleButton));
    EXPECT_EQ(game::UserData::GetInstance().GetCoin(), 620);
    EXPECT_EQ(game::UserData::GetInstance().GetCash(), 3) << "the cash the reply left out stays";
    // Gives a wrongly repeated claim a further second to go out before the requests are counted
    // again.
    FrameDriver::RunFor(1);
    EXPECT_EQ(server.RequestsTo("reward/freeCoin").size(), 1u);
}

TEST_F(SingleWinVideoTest, AnUnfinishedVideoOrAnotherTagGrantsNothing) {
    game::SDKManager::videoPos = "coin";
    VideoOver(true);
    EXPECT_FALSE(VideoGrey()) << "another window's video changes nothing";
    // Queued before the click, so that the next video shown ends early instead of being watched to
    // its end.
    fakes->ads.QueueShowOutcomes("0123456789abcdef", {testing_support::AdShowOutcome::ClosedEarly});
    WatchStarts();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return VideoGrey(); }, 120)) << "the button is off after any outcome";
    EXPECT_FALSE(Video()->Interactable());
    // The zero covers both halves of the test: neither the video with the other tag nor the one
    // closed early may send a claim.
    ASSERT_TRUE(Settled("reward/freeCoin", 0));
}

TEST_F(SingleWinVideoTest, TransportFailuresOfferRetryAndCancel) {
    struct Case {
        const char* name;
        const char* path;
    };
    for (const Case& c : {Case{"the code", "verificationCode"}, Case{"the grant", "reward/freeCoin"}}) {
        SCOPED_TRACE(c.name);
        server.SetReply(c.path, FakeGameServer::Reply::Raw("down", 500));
        // Each round counts from here: one more request for the first try, two more after Retry.
        const size_t before = server.RequestsTo(c.path).size();
        if (c.path == std::string("verificationCode")) {
            ASSERT_TRUE(UiDriver::Click(Win(), "Bg/video"));
        } else {
            // The first round left this request failing. It gets a good reply again, so in this
            // round only the grant can fail.
            server.SetReply("verificationCode",
                            FakeGameServer::Reply::Json(R"({"code":"200","success":"true","data":{"code":"v-78"}})"));
            game::SDKManager::videoPos = "single_win_video";
            VideoOver(true);
        }
        ASSERT_TRUE(Settled(c.path, before + 1));
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::TipsDoubleButton); }, 120));
        engine::GameObject* tips = ui().GetWindow(UIWindowName::TipsDoubleButton)->GetGameObject();
        EXPECT_EQ(UiDriver::ReadText(tips, "Bg/leftButton/leftButtonTxt"), "Retry");
        EXPECT_EQ(UiDriver::ReadText(tips, "Bg/rightButton/rightButtonTxt"), "Cancel");
        ASSERT_TRUE(UiDriver::Click(tips, "Bg/leftButton"));
        // The server still fails here, so only the repeated request is checked. Whatever popups
        // remain are closed below before the next round.
        ASSERT_TRUE(Settled(c.path, before + 2)) << "Retry asks again";
        ui().CloseAllPopWindow(false, true);
        Step(2);
    }
}

}  // namespace
