/*
 * Covers the pause dialog over a duel's battle window and what happens when the player leaves
 * through it. The pause tests use the battle fixture alone and show that play goes on under the
 * dialog and that the back key opens and closes it. The leave test runs the game from its start
 * scene against a fake server, puts a duel at one set each, and follows one tap through the bus
 * messages, the windows and the uploaded result. The dialog exists before it takes touches, so the
 * tests wait for DialogReady before using it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "src/data/player/UserData.h"
#include "src/data/store/RecordFile.h"
#include "src/data/tables/EntryData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/online/OneVsOneGameWindow.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/home/lobby/Menu.h"
#include "src/home/login/LoginWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/windows/UIManager.h"
#include "src/startup/StartScene.h"
#include "tests/src/duel/DuelBattleWindowFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LoginChecks.h"
#include "tests/support/ServerTest.h"
#include "tests/support/UiDriver.h"
#include "tests/support/WindowAccess.h"

using namespace game;
using namespace duel_test;
using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;

namespace {

using testing_support::Ui;
using testing_support::Showing;
engine::GameObject* Dialog() {
    BaseWindow* tips = Ui().GetWindow(UIWindowName::TipsDoubleButton);
    return tips ? tips->GetGameObject() : nullptr;
}
// True only once the dialog both exists and takes touches; Dialog() alone can already give an
// object while this is still false.
bool DialogReady() {
    BaseWindow* tips = Ui().GetWindow(UIWindowName::TipsDoubleButton);
    return tips && tips->Interactable();
}
// The press and the release each get a frame, so the key is up again before the next call and
// counts as a new press.
void Back() {
    engine::Input::KeyDown(engine::KeyCode::Escape);
    FrameDriver::Step();
    engine::Input::KeyUp(engine::KeyCode::Escape);
    FrameDriver::Step();
}

// ---- The pause dialog over the battle window.

using DuelPauseTest = DuelBattleWindowTest;

TEST_F(DuelPauseTest, ThePauseDialogWarnsInTheLanguageAndPlayGoesOnUnderItUntilTheBackKeyResumes) {
    // The English texts are the lookup keys. The language is set before the dialog opens, and its
    // three texts are read back below.
    auto& table = engine::LocalizationTable::Instance();
    table.AddLanguage("Español", "es");
    table.SetTranslation("Your rival will win if you leave", "Español", "Si te vas, gana tu rival");
    table.SetTranslation("Resume", "Español", "Seguir");
    table.SetTranslation("Leave Game", "Español", "Salir");
    table.SetCurrentLanguage("Español");
    // Listens from before the pause, so that any message of the leaving path sent by mistake would
    // be caught.
    BusRecorder leaving({Msg::Msg_StopRequestAdReward, Msg::Msg_UploadeLose, Msg::CLOSE_ONEVSONE});

    ASSERT_TRUE(UiDriver::Click(root, "pause"));
    ASSERT_NE(Dialog(), nullptr) << "opened at once";
    EXPECT_TRUE(Showing(UIWindowName::TipsDoubleButton));

    // Nothing stops: the time scale, the clock bar and the window's banners go on.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Config::turn = 1;
    bus->Clear();
    Send(Msg::Msg_StartCount);
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_ShowTurnAnim, 1);
    // Half the limit is left on the counter, so the bar must read 0.5; a bar that had stopped
    // under the dialog would not have followed.
    Config::counter = Config::limite / 2;
    // Long enough for the turn banner to finish, which Msg_TurnAnimOver then confirms.
    FrameDriver::RunFor(1.4f);
    EXPECT_EQ(bus->Count(Msg::Msg_TurnAnimOver), 1u);
    EXPECT_FLOAT_EQ(At<engine::Image>("progress")->FillAmount(), 0.5f);
    EXPECT_TRUE(Showing(UIWindowName::TipsDoubleButton));

    ASSERT_TRUE(FrameDriver::RunUntil(DialogReady));
    EXPECT_EQ(UiDriver::ReadText(Dialog(), "Bg/contentTxt"), "Si te vas, gana tu rival");
    EXPECT_EQ(UiDriver::ReadText(Dialog(), "Bg/leftButton/leftButtonTxt"), "Seguir");
    EXPECT_EQ(UiDriver::ReadText(Dialog(), "Bg/rightButton/rightButtonTxt"), "Salir");
    Back();
    ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::TipsDoubleButton); }, 60));
    EXPECT_TRUE(leaving.Empty()) << "the back key resumes";
    EXPECT_TRUE(Showing(UIWindowName::OneVsOneGame));
    EXPECT_TRUE(window->Interactable());
}

TEST_F(DuelPauseTest, TheBackKeyPausesOnlyWhileTheWindowTakesTouchesAndThePauseButtonIsUp) {
    struct Case {
        const char* name;
        bool touches, pauseUp, opens;
    };
    // The first two cases each lack one condition, so the key must do nothing; only the last opens
    // the dialog.
    const Case cases[] = {{"no touches", false, true, false},
                          {"the pause button down", true, false, false},
                          {"both", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->SetInteractable(c.touches);
        UiDriver::Find(root, "pause")->SetActive(c.pauseUp);
        Back();
        EXPECT_EQ(Showing(UIWindowName::TipsDoubleButton), c.opens);
        if (c.opens) {
            ASSERT_TRUE(FrameDriver::RunUntil(DialogReady));
            // The same key now resumes, which leaves no dialog open at the end of the test.
            Back();
            ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::TipsDoubleButton); }, 60));
        }
    }
}

// ---- Leaving, in the running game.

// The running game after a login (the start-up object, its sync service and the login window), left for an
// online duel on arena 7 whose sets 1 and 2 went one each; the battle window has entered. The lucky-reward
// request it starts fails, so the sync service repeats it.
class DuelLeaveTest : public testing_support::ServerTest {
protected:
    using Reply = testing_support::FakeGameServer::Reply;

    void SetUp() override {
        ServerTest::SetUp();
        StartScene::Register();
        GameData::GetInstance().projectConfig.Channel = AppChannel::GooglePlay;
        // The answers are in place before the scene loads, because start-up already talks to the
        // server.
        testing_support::AnswerLoginChecks(server);
        LoginWindow::firstLogin = false;
        engine::World::Instance().LoadScene(StartScene::kName);
        ASSERT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::Login); }, 60));
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        UserData::GetInstance().user_id = "u42";
        HttpNetWork::isLogin = true;
        // A failing answer keeps the request repeating, which gives the test something that
        // leaving has to stop.
        server.SetReply("reward/get_luck_reward_info", Reply::Status(500));
        server.SetReply("verificationCode",
                        Reply::Json(R"({"code":"200","success":"true","data":{"code":"v-7"}})"));

        // Clears away the menu and all open windows, so that the battle window starts alone.
        UnsafeMsgCenter::Instance().RunListener(Msg::CLOSE_MENU);
        Ui().CloseAllWindow(false, true);
        auto arena = std::make_shared<EntryData>();
        arena->id = 7;
        Config::curEntry = arena;
        Config::GetInstance().Init();
        // One row per set, the player's score first: 9 to 7 wins set 1 and 5 to 10 loses set 2,
        // hence one set each.
        const int grades[2][2] = {{9, 7}, {5, 10}};
        for (int set = 1; set <= 2; ++set) {
            // The two grade calls take no set number, so the round has to be set before them for
            // each score to land in its own set.
            Config::round = set;
            Config::SetCurrentGrade(OneShotData{true, grades[set - 1][0], 0, 0});
            Config::SetCurrentGradeOpp(OneShotData{true, grades[set - 1][1], 0, 0});
        }
        Config::round = 3;
        Config::Player1WonSet = Config::Player2WonSet = 1;
        // Recording starts before Show, so the window's entry can't be missed.
        BusRecorder entered({Msg::Msg_GameUIEnter});
        Ui().Show(UIWindowName::OneVsOneGame, false);
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return !entered.Empty(); }, 120));
    }
    void TearDown() override {
        // The game's objects go first, while the server they talk to is still there.
        engine::World::Instance().Reset();
        ServerTest::TearDown();
    }
    // Counts every request to the path since the server started recording, so the tests compare
    // totals before and after a step.
    size_t Hits(const std::string& path) const { return server.RequestsTo(path).size(); }
};

TEST_F(DuelLeaveTest, LeaveGameUploadsTheLossAndLandsOnTheHomeScreenWithoutAResult) {
    // Two requests show that the first failure was followed by a repeat, so the retry is running
    // before the player leaves.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Hits("reward/get_luck_reward_info") >= 2; }))
        << "the lucky reward is asked for again and again";
    BusRecorder leaving({Msg::Msg_StopRequestAdReward, Msg::Msg_UploadeLose, Msg::CLOSE_ONEVSONE});
    engine::GameObject* battle = Ui().GetWindow(UIWindowName::OneVsOneGame)->GetGameObject();
    ASSERT_TRUE(UiDriver::Click(battle, "pause"));
    ASSERT_TRUE(FrameDriver::RunUntil(DialogReady));
    ASSERT_TRUE(UiDriver::Click(Dialog(), "Bg/rightButton"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !leaving.Empty(); }, 60));
    // The wait ends at the first message, yet all three are expected at once, so they must be sent
    // within the same frame. The order counts as well: the retries stop and the loss is uploaded
    // before the window closes.
    EXPECT_EQ(leaving.Names(),
              (std::vector<std::string>{"Msg_StopRequestAdReward", "Msg_UploadeLose", "CLOSE_ONEVSONE"}));
    EXPECT_EQ(Ui().GetWindow(UIWindowName::OneVsOneGame), nullptr) << "closed and destroyed";
    EXPECT_TRUE(FrameDriver::RunUntil(
        [] { return Showing(UIWindowName::Bg) && Showing(UIWindowName::Loading); }, 30));

    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Hits("battle/result/upload") == 1; }));
    const auto upload = server.RequestsTo("battle/result/upload")[0];
    EXPECT_EQ(upload.Field("match_id"), "7");
    // Counts the two finished sets, although Config::round already stands at 3.
    EXPECT_EQ(upload.Field("round"), "2");
    EXPECT_EQ(upload.Field("result"), "false");
    EXPECT_EQ(upload.Field("code"), "v-7");
    // The opponent is the winner, so "win" holds the second column of the scores, 7 and 10, and
    // "lose" holds the player's 9 and 5.
    EXPECT_NE(upload.body.find(R"("record":{"win":"7,10","lose":"9,5"})"), std::string::npos) << upload.body;

    // Taken after the leave: the total may grow by one at most in the three seconds that follow,
    // where a running retry would go on adding to it.
    const size_t asked = Hits("reward/get_luck_reward_info");
    FrameDriver::RunFor(3);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_LE(Hits("reward/get_luck_reward_info"), asked + 1)
        << "a retry already due runs once, then no more";

    ASSERT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::Home); }, 600))
        << "the lobby opens the home screen once the loading screen has closed";
    engine::GameObject* lobby = ManagerScene::CurSceneController.Get();
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(lobby->GetComponent<Menu>(), nullptr);
    EXPECT_EQ(lobby->GetComponent<Menu>()->GoToView, UIWindowName::Home);
    EXPECT_EQ(Ui().GetWindow(UIWindowName::FinalRes), nullptr) << "no result window";
    // The name carries the user id given in SetUp, "u42", so that id and this path have to change
    // together.
    EXPECT_FALSE(RecordFile::ReadText("/pvp_u42.txt")) << "no pending result";
    // Checked again at the end, so that a second upload on the way to the home screen would show.
    EXPECT_EQ(Hits("battle/result/upload"), 1u);
}

}  // namespace
