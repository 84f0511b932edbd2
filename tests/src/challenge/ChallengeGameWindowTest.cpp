/*
 * Plays the part of the match controller for the challenge's battle window: the tests write scores
 * and turns into Config, send the messages a controller would send, and check banners, labels,
 * sounds, dialogs and the upload to a fake server. SetUp opens the window on a recorded opponent
 * and waits for its entry message, so a test starts with the window ready. PlaySet writes a set's
 * shots and EndSetResult starts the cups that follow it. Since the window reads the shared state
 * when a message or call arrives, the state has to be written first and the message sent after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/core/Application.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/challenge/ChallengeGameWindow.h"
#include "src/startup/starter.h"
#include "tests/src/duel/DuelSceneFixture.h"
#include "tests/support/UiDriver.h"

using namespace game;
using namespace duel_test;
using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;

namespace {

using Reply = FakeGameServer::Reply;

// The messages the shared recorder listens to. A test that wants to count another one has to add
// it here or make its own recorder.
const std::vector<std::string> kWindowMessages = {
    Msg::Msg_GameUIEnter, Msg::Msg_TurnAnimOver, Msg::Msg_WindAnimOver, Msg::Msg_CameraGoBack,
    Msg::Msg_Ready,       Msg::PLAY_EFFECT,      Msg::Msg_UploadeLose,  Msg::CLOSE_ONEVSONE};

// A three-set record of a sharer shooting arrow 205, in arena 3.
DataPvpData Record() {
    // Four grade entries are made but only three hold shots: the last belongs to round 4, the
    // shoot-off, and is left without arrows.
    DataPvpData record;
    record.opp_info = {"Robin", "GB", "", 2, 101, 205, 301};
    record.target = {"Target_Basic", 0};
    record.grades.assign(4, {OneShotData{true, 8, 0.3f, 45}, OneShotData{true, 8, 0.3f, 45}});
    record.grades[3] = {std::nullopt, std::nullopt};
    record.status = {{18, 4}, {20, -4}, {22, 0}};
    EntryData arena;
    arena.id = 3;
    record.enrty = std::make_shared<EntryData>(arena);
    return record;
}

// The challenge's battle window opened on a fresh match against Record(), its entry finished; the test plays
// the controller by sending its messages and setting the duel state.
class ChallengeGameWindowTest : public DuelSceneTest {
protected:
    // The order matters: the record, the entry taken from it and the turn indexes are in place
    // before the window is shown, so that its entry already sees them.
    void SetUp() override {
        DuelSceneTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);  // the back key reaches windows
        auto& terms = engine::LocalizationTable::Instance();
        ASSERT_EQ(terms.LoadFromResource(starter::kLocalizationResource), "");
        ASSERT_TRUE(terms.SetCurrentLanguage("English"));
        GameShare::CurMode = 5;
        Config::oppRecordData = Record();
        // Shares the record's own entry object instead of making a second one with the same id.
        Config::curEntry = Config::oppRecordData->enrty;
        Config::challenge_id = "c-7";
        // The default answer is a success. Tests that need a failure, a refusal or no answer
        // replace it before the result goes up.
        server.SetReply("upload/challenge/result", Reply::Json(R"({"code":"200","success":"true"})"));
        // The player's index equals the first index, so the player shoots first, and the first
        // banner reads "You go first".
        RealPVPGameData::first_index = 1;
        RealPVPGameData::my_index = 1;
        RealPVPGameData::other_index = 2;
        Config::GetInstance().Init();
        ASSERT_EQ(engine::AudioClips::LoadTable("config/audioClips"), "");
        // The recorder has to exist before Show, or it could miss the entry message that the next
        // wait is for.
        bus = std::make_unique<BusRecorder>(kWindowMessages);
        UIManager::Instance()->Show(UIWindowName::ChallengeGame, false);
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus->Count(Msg::Msg_GameUIEnter) > 0; }, 120));
        window =
            dynamic_cast<ChallengeGameWindow*>(UIManager::Instance()->GetWindow(UIWindowName::ChallengeGame));
        ASSERT_NE(window, nullptr);
        root = window->GetGameObject();
    }
    // Removes the recorder ahead of the base fixture's teardown, undoing SetUp in reverse.
    void TearDown() override {
        bus.reset();
        DuelSceneTest::TearDown();
    }

    std::string Read(const char* path) { return WindowParts{root}.Read(path); }
    bool Shown(const char* path) { return WindowParts{root}.Shown(path); }
    template <class T>
    T* At(const char* path) {
        return WindowParts{root}.At<T>(path);
    }
    static std::string Term(const char* term) {
        return engine::LocalizationTable::Instance().Translate(term);
    }
    // Both sides' shots of set `set`: the player's rings, then the opponent's.
    static void PlaySet(int set, int mine1, int mine2, int theirs1, int theirs2) {
        Config::round = set;
        Config::turnCount = 0;
        Config::SetCurrentGrade(OneShotData{true, mine1, 0.3f, 0});
        Config::turnCount = 1;
        Config::SetCurrentGradeOpp(OneShotData{true, theirs1, 0.3f, 0});
        Config::turnCount = 2;
        Config::SetCurrentGrade(OneShotData{true, mine2, 0.3f, 0});
        Config::turnCount = 3;
        Config::SetCurrentGradeOpp(OneShotData{true, theirs2, 0.3f, 0});
    }
    // The set-result banner's end, as its clip's event calls it.
    void EndSetResult() { window->OnSetResAnimOver(); }
    // Counts the requests that have reached the fake server, answered or not, so a repeated upload
    // shows up even while the first is pending.
    size_t Uploads() const { return server.RequestsTo("upload/challenge/result").size(); }

    std::unique_ptr<BusRecorder> bus;
    ChallengeGameWindow* window = nullptr;
    engine::GameObject* root = nullptr;
};

// ---- Banners and labels.

TEST_F(ChallengeGameWindowTest, BannersNameTheShooterAndTheLabelsFollowTheSets) {
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_ShowTurnAnim, 1);
    EXPECT_EQ(Read("turnBanner/turnTxt"), "You go first");
    EXPECT_EQ(Read("turnBanner/startSetNum"), "SET 1(1/2)");
    // Runs past the end of the banner's clip, because the message that ends the banner comes from
    // the clip and not from the test.
    FrameDriver::RunFor(1.3f);
    EXPECT_EQ(bus->Count(Msg::Msg_TurnAnimOver), 1u) << "the clip's end ends the banner";
    // Turn count 2 is the player's second arrow in the shooting order PlaySet uses, hence 2/2 on
    // the banner.
    Config::round = 2;
    Config::turnCount = 2;
    Config::palyer1ShotIndex = 1;
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_ShowTurnAnim, 1);
    EXPECT_EQ(Read("turnBanner/turnTxt"), "Your turn");
    EXPECT_EQ(Read("turnBanner/startSetNum"), "SET 2(2/2)") << "the player's second arrow of set 2";
    FrameDriver::RunFor(1.3f);

    // Starts the match state over, so that the label checks do not depend on the banner steps
    // above.
    Config::GetInstance().Init();
    EXPECT_EQ(Read("setBg/setNum"), "SET:1") << "until the first set change";
    // A shot that was not taken carries -1 as its rings. The total must count it as nothing, or
    // the label would read 0:-1.
    Config::SetCurrentGradeOpp(OneShotData{false, -1, -1, -1});
    Send(Msg::Msg_ScoreChange);
    EXPECT_EQ(Read("setBg/setScoreNum"), "0:0") << "no negative totals";
    // After a set change the label is written without the colon that the starting text has: first
    // "SET:1", then "SET 2".
    for (int round : {2, 3}) {
        Config::round = round;
        Send(Msg::Msg_SetChange);
        EXPECT_EQ(Read("setBg/setNum"), "SET " + std::to_string(round));
    }
    // Round 4 is the shoot-off. It is decided by distance, so the ring totals give way to dashes
    // until an arrow lands.
    Config::round = 4;
    Send(Msg::Msg_SetChange);
    EXPECT_EQ(Read("setBg/setNum"), "Shoot off");
    EXPECT_EQ(Read("setBg/setScoreNum"), "--:--");
    EXPECT_EQ(At<engine::Text>("setBg/setScoreNum")->FontSize(), 38);
    Config::turnCount = 0;
    // In the shoot-off the label shows the distance times 100 with two decimals, so 0.1235 reads
    // as 12.35. The opponent's side stays a dash until that arrow is shot.
    Config::SetCurrentGrade(OneShotData{true, 9, 0.1235f, 10});
    Send(Msg::Msg_ScoreChange);
    EXPECT_EQ(Read("setBg/setScoreNum"), "12.35:-") << "after the player's arrow, before the opponent's";
}

// ---- Wind.

TEST_F(ChallengeGameWindowTest, NoWindStartsTheClockAtOnceAndTheOpponentsWindIsCutByTheRecordedArrow) {
    GameData& data = GameData::GetInstance();
    // Gives the two arrows different wind resistance, 25 and 10 percent, so that a mix-up of the
    // sides changes the text. The opponent's key is built from the recorded arrow: 205 * 100 + 1 =
    // 20501.
    data.ArrowLevelDic[UserData::GetInstance().GetEquipArrowData().id].defend = 25;
    data.ArrowLevelDic[205 * 100 + 1].defend = 10;
    struct Case {
        float wind;
        int turn;
        bool panel;
        const char* text;
        const char* lose;
    };
    // The shown wind is what the shooter's arrow leaves of it: 4 less 25 percent is 3.0 for the
    // player, and 4 less 10 percent is 3.6 for the opponent. A wind of 0 or below counts as none
    // and skips the panel.
    const std::vector<Case> cases = {
        {0, 1, false, "", ""},
        {-1, 2, false, "", ""},
        {4, 1, true, "WIND <color=#09FF6E>3.0</color>", "-25.0%"},
        {4, 2, true, "WIND <color=#09FF6E>3.6</color>", "-10.0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wind) + " for " + std::to_string(c.turn));
        Config::GetInstance().Wind = c.wind;
        Config::GetInstance().WindDir = 1;
        Config::turn = c.turn;
        // Stops the clock that the case before started, so that the progress bar seen below
        // belongs to this case. The recorder is cleared after that, just before the wind message.
        Send(Msg::Msg_StopCount);
        bus->Clear();
        Send(Msg::Msg_ShowWindAnim);
        if (!c.panel) {
            EXPECT_FALSE(Shown("windAnimObj"));
            // No frame has run since the message was sent, so the end of the wind has to be
            // reported within the same call.
            EXPECT_EQ(bus->Count(Msg::Msg_WindAnimOver), 1u) << "at once";
            EXPECT_TRUE(Shown("progress"));
            EXPECT_FLOAT_EQ(At<engine::Image>("progress")->FillAmount(), 1);
            continue;
        }
        EXPECT_TRUE(Shown("windAnimObj"));
        EXPECT_EQ(Read("windAnimObj/windText"), c.text);
        EXPECT_EQ(Read("windAnimObj/windLose"), c.lose);
        // With a panel the report must wait for the animation, and the clock starts only after it.
        EXPECT_EQ(bus->Count(Msg::Msg_WindAnimOver), 0u);
        FrameDriver::RunFor(1.05f);
        EXPECT_EQ(bus->Count(Msg::Msg_WindAnimOver), 1u);
        EXPECT_TRUE(Shown("progress"));
    }
}

// ---- Set results and the end of the match.

TEST_F(ChallengeGameWindowTest, ASetsCupsFlyForItsWinnerAndLandOnTheSetsIcons) {
    struct Case {
        int set;
        int mine, theirs;  // each side's two rings
        bool selfCup, oppCup;
        const char* sound;
        const char* icon;  // the slot's suffix
    };
    // The single number is used for both arrows of a side, so set 1 is 10 rings against 18. The
    // sound follows the player: a tie gives the same get_cup as a win, and only a lost set plays
    // cup_lose.
    const std::vector<Case> cases = {
        {1, 5, 9, false, true, "cup_lose", "1"},
        {2, 7, 7, true, true, "get_cup", "2"},
        {3, 9, 5, true, false, "get_cup", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        PlaySet(c.set, c.mine, c.mine, c.theirs, c.theirs);
        bus->Clear();
        EndSetResult();
        EXPECT_EQ(bus->Count(Msg::Msg_CameraGoBack), 1u);
        // A short look while the cups are still flying; the landing is checked after a further
        // second, when the sound has played and the icons are set.
        FrameDriver::RunFor(0.2f);
        EXPECT_EQ(Shown("selfCupTrans"), c.selfCup) << "only the winner's cup flies; both on a tie";
        EXPECT_EQ(Shown("oppCupTrans"), c.oppCup);
        FrameDriver::RunFor(1.0f);
        EXPECT_TRUE(bus->Saw("PLAY_EFFECT:" + std::string(c.sound)));
        EXPECT_EQ(Shown(("selfBg/selfTrophies" + std::string(c.icon)).c_str()), c.selfCup);
        EXPECT_EQ(Shown(("oppBg/oppTrophies" + std::string(c.icon)).c_str()), c.oppCup);
        // For a set the opponent did not win, an empty icon fills the slot, so exactly one of the
        // two shows.
        EXPECT_EQ(Shown(("oppBg/oppNoTrophies" + std::string(c.icon)).c_str()), !c.oppCup);
    }
}

TEST_F(ChallengeGameWindowTest, TheShootOffsResultJudgesTimeOutsThenDistanceAndEndsTheMatchAtOnce) {
    // Leaves the upload hanging. A successful answer would close this window and open the result,
    // and the later cases need the window to stay.
    server.SetReply("upload/challenge/result", Reply::NoAnswer());
    struct Case {
        bool myValid;
        float mine;
        bool theirValid;
        float theirs;
        const char* outcome;
    };
    // A side that ran out of time loses to one that shot, and two time-outs make a draw. Distances
    // count only when both have shot; two equal ones of 0.5 go to the player here.
    const std::vector<Case> cases = {
        {false, 0, true, 0.4f, "OPPONENT WIN"},
        {false, 0, false, 0, "DRAW"},
        {true, 0.5f, true, 0.5f, "YOU WIN"},
    };
    int asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        // Clears the grades and the score of the case before, since all cases run in the same
        // window.
        Config::GetInstance().Init();
        Config::round = 4;
        Config::turn = 2;
        Config::turnCount = 0;
        Config::SetCurrentGrade(c.myValid ? OneShotData{true, 8, c.mine, 0} : OneShotData{false, -1, -1, -1});
        Config::turnCount = 1;
        Config::SetCurrentGradeOpp(c.theirValid ? OneShotData{true, 8, c.theirs, 0}
                                                : OneShotData{false, -1, -1, -1});
        // The score animation goes with the arrow shot last, the opponent's, so the current grade
        // has to match it: 8 rings, or -1 after a time-out.
        Config::CurGrade = c.theirValid ? 8 : -1;
        Send(Msg::Msg_ScoreChange);
        Send(Msg::Msg_ShowScoreAnim);
        // Waits for the banner to show and then for it to go, because the final result starts only
        // once the banner has ended.
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Shown("setResBanner"); }, 180));
        EXPECT_EQ(Read("setResBanner/setResDesc"), c.outcome);
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return !Shown("setResBanner"); }, 180));
        EXPECT_EQ(window->FinalResultStarts(), ++asked) << "at once after the shoot-off's result";
    }
    // One per case, as the recorder is not cleared inside the loop.
    EXPECT_EQ(bus->Count(Msg::Msg_CameraGoBack), 3u);
    ASSERT_TRUE(server.WaitForRequestsTo("upload/challenge/result", 1));
    // Gives a second upload time to arrive; checking right after the first request would miss it.
    // The final result has started three times by now, yet only one request may exist.
    FrameDriver::RunFor(0.3f);
    EXPECT_EQ(Uploads(), 1u) << "the result goes up once a match";
}

TEST_F(ChallengeGameWindowTest, TheLastSetEndsTheMatchOnceItsCupsLandedAndTheControllerClosedIt) {
    server.SetReply("upload/challenge/result", Reply::NoAnswer());
    PlaySet(1, 9, 9, 5, 5);
    PlaySet(2, 9, 9, 5, 5);
    // The player has won both sets by 18 to 10, so nothing is left to play for, but the window may
    // not end the match on its own.
    EndSetResult();
    // Long enough for the cups to land, so the only condition still open is the controller's.
    FrameDriver::RunFor(1.5f);
    EXPECT_EQ(window->FinalResultStarts(), 0) << "the controller has not closed set 2";
    Config::round = 3;
    // No message goes out here: the window notices the flag by itself within the next frame.
    Config::pvpover = true;
    FrameDriver::Step();
    EXPECT_EQ(window->FinalResultStarts(), 1);
    // Starting the final result again raises its counter but must not send the result a second
    // time.
    window->OnSHowFinalRes();
    EXPECT_EQ(window->FinalResultStarts(), 2);
    ASSERT_TRUE(server.WaitForRequestsTo("upload/challenge/result", 1));
    FrameDriver::RunFor(0.2f);
    EXPECT_EQ(Uploads(), 1u) << "one upload";
    EXPECT_TRUE(bus->Saw("PLAY_EFFECT:win"));
}

// ---- The result upload.

TEST_F(ChallengeGameWindowTest, ADrawPlaysWinAndUploadsResultTwoAndSuccessOpensTheResultOverTheBackground) {
    PlaySet(1, 9, 9, 5, 5);
    PlaySet(2, 5, 5, 9, 9);
    PlaySet(3, 7, 7, 7, 7);
    // Brings both set totals up to date for the check below. A tied set counts for both sides, so
    // each has one won set and one tie, which makes the uploaded score 2:2.
    Config::CalcBigScore();
    ASSERT_EQ(Config::Player1WonSet, Config::Player2WonSet);
    window->OnSHowFinalRes();
    EXPECT_TRUE(bus->Saw("PLAY_EFFECT:win")) << "a draw plays the win";
    ASSERT_TRUE(server.WaitForRequestsTo("upload/challenge/result", 1));
    const auto upload = server.RequestsTo("upload/challenge/result")[0];
    EXPECT_EQ(upload.Field("challenge_id"), "c-7");
    const nlohmann::json data = upload.json.at("data");
    EXPECT_EQ(data.at("result"), 2);
    EXPECT_EQ(data.at("score"), "2:2");
    // Index 2 is the third set, in which all four arrows scored 7.
    EXPECT_EQ(data.at("grades").at(2).at(1).at("result"), 7);
    // This wait depends on the server's answer as well as on frames, hence PumpUntil.
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return Showing(UIWindowName::ChallengeOver); }));
    EXPECT_EQ(bus->Count(Msg::CLOSE_ONEVSONE), 1u);
    EXPECT_TRUE(Showing(UIWindowName::Bg));
    EXPECT_FALSE(Showing(UIWindowName::ChallengeGame));
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
}

TEST_F(ChallengeGameWindowTest, AFailedUploadRetriesOnTheLeftOrTheBackKeyAndCancelLeavesWithoutAGiveUp) {
    // Stays in force for the whole test, so the retry fails too and brings the dialog back for the
    // cancel step.
    server.SetReply("upload/challenge/result", Reply::Status(500));
    PlaySet(1, 9, 9, 5, 5);
    window->OnSHowFinalRes();
    ASSERT_TRUE(DialogUp(UIWindowName::TipsDoubleButton));
    engine::GameObject* tips = Dialog(UIWindowName::TipsDoubleButton);
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/contentTxt"), Term("Connection error"));
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/leftButton/leftButtonTxt"), "Retry");
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/rightButton/rightButtonTxt"), "Cancel");
    EXPECT_FALSE(Showing(UIWindowName::Waiting));

    // Changes the score between the two attempts. If the retry sent a saved copy of the first
    // request, it would still say 1:0 and not 2:0.
    PlaySet(2, 9, 9, 5, 5);  // what the state says now is what goes up again
    // The back key acts as the dialog's left button, which here is the retry.
    PressBack();
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Uploads() == 2; })) << "the dialog fades, then retries";
    EXPECT_EQ(server.RequestsTo("upload/challenge/result")[1].json.at("data").at("score"), "2:0");
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return Dialog(UIWindowName::TipsDoubleButton) != nullptr; }));

    ASSERT_TRUE(UiDriver::Click(Dialog(UIWindowName::TipsDoubleButton), "Bg/rightButton"));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::Loading); }, 120));
    EXPECT_EQ(bus->Count(Msg::CLOSE_ONEVSONE), 1u);
    // The match was played to its end, so leaving now must not be reported as giving up, unlike
    // leaving from the pause dialog.
    EXPECT_EQ(bus->Count(Msg::Msg_UploadeLose), 0u) << "no give-up report after a failed upload";
    EXPECT_TRUE(Showing(UIWindowName::Bg));
}

TEST_F(ChallengeGameWindowTest, ARefusedUploadShowsItsTextAndContinueLeaves) {
    // The request itself succeeds, but the body says it was refused. That leads to the dialog with
    // one button and no offer to try again.
    server.SetReply("upload/challenge/result", Reply::Json(R"({"code":"200","success":"false"})"));
    PlaySet(1, 9, 9, 5, 5);
    window->OnSHowFinalRes();
    ASSERT_TRUE(DialogUp(UIWindowName::TipsSingleButton));
    engine::GameObject* tips = Dialog(UIWindowName::TipsSingleButton);
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/Button/ButtonTxt"), "Continue");
    ASSERT_TRUE(UiDriver::Click(tips, "Bg/Button"));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::Loading); }, 120));
    EXPECT_EQ(bus->Count(Msg::CLOSE_ONEVSONE), 1u);
    EXPECT_EQ(Uploads(), 1u) << "no retry of a refusal";
    EXPECT_FALSE(Showing(UIWindowName::ChallengeOver));
}

// ---- Pause.

TEST_F(ChallengeGameWindowTest, TheBackKeyPausesOnlyWhileTheWindowTakesInputAndShowsThePauseButton) {
    // Each of the two conditions is broken alone and then restored, so that a back key ignored
    // below has just one possible cause.
    window->Pause();
    PressBack();
    EXPECT_FALSE(DialogUp(UIWindowName::TipsDoubleButton, 300)) << "paused";
    window->Resume();
    UiDriver::Find(root, "pause")->SetActive(false);
    PressBack();
    EXPECT_FALSE(DialogUp(UIWindowName::TipsDoubleButton, 300)) << "no pause button";
    UiDriver::Find(root, "pause")->SetActive(true);
    PressBack();
    ASSERT_TRUE(DialogUp(UIWindowName::TipsDoubleButton));
    engine::GameObject* tips = Dialog(UIWindowName::TipsDoubleButton);
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/contentTxt"), Term("give up have no record"));
    // Makes sure the term has a translation. Otherwise the comparison above could pass with the
    // raw term on both sides.
    EXPECT_NE(Term("give up have no record"), "give up have no record") << "translated";
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/leftButton/leftButtonTxt"), "Resume");
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/rightButton/rightButtonTxt"), "Leave Game");

    // Resuming closes only the dialog; the battle window stays and no closing message goes out.
    ASSERT_TRUE(UiDriver::Click(tips, "Bg/leftButton"));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::TipsDoubleButton); }, 120));
    EXPECT_TRUE(Showing(UIWindowName::ChallengeGame));
    EXPECT_EQ(bus->Count(Msg::CLOSE_ONEVSONE), 0u);

    // The second way into the same dialog, through the button on the screen, this time to leave.
    ASSERT_TRUE(UiDriver::Click(root, "pause"));
    ASSERT_TRUE(DialogUp(UIWindowName::TipsDoubleButton));
    // A recorder of its own for just these two messages, so that Names gives their exact order
    // with no sounds or other messages in between.
    BusRecorder leaving({Msg::Msg_UploadeLose, Msg::CLOSE_ONEVSONE});
    ASSERT_TRUE(UiDriver::Click(Dialog(UIWindowName::TipsDoubleButton), "Bg/rightButton"));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::Loading); }, 120));
    // The order matters, not only the presence: the report has to go out before the message that
    // closes the match.
    EXPECT_EQ(leaving.Names(), (std::vector<std::string>{Msg::Msg_UploadeLose, Msg::CLOSE_ONEVSONE}))
        << "the give-up report, then the scene goes";
    EXPECT_TRUE(Showing(UIWindowName::Bg));
    EXPECT_FALSE(Showing(UIWindowName::ChallengeGame));
}

}  // namespace
