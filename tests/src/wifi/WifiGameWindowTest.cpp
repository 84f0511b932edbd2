/*
 * Opens the Wi-Fi battle window on a prepared match and checks the texts, pictures, dialogs and
 * bus messages it produces. The fixture fills the static match data, and Open then shows the
 * window and keeps pointers to it. Each test acts as the controller: it writes Config first, then
 * sends the message that makes the window read it, so that order matters throughout. Config,
 * RealPVPGameData and HttpNetWork are shared state, which is why tests that loop over cases close
 * every window and open a new one per case. Emoji traffic goes to a small local HTTP server that
 * records what arrives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/core/Application.h"
#include "engine/net/HttpListener.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/duel/battle/ProfileEquipPanel.h"
#include "src/duel/battle/hud/Emoji.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetMsgHelper.h"
#include "src/startup/starter.h"
#include "src/wifi/match/WifiGameWindow.h"
#include "tests/src/duel/DuelSceneFixture.h"
#include "tests/support/UiDriver.h"

using namespace game;
using namespace duel_test;
using nlohmann::json;
using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;

namespace {

// Messages handed to the recorder in Open. The end-of-match test reads the entry directly before
// CLOSE_ONEVSONE, so a message added here could land between the sound and the close and shift
// that entry.
const std::vector<std::string> kWindowMessages = {
    Msg::Msg_GameUIEnter, Msg::Msg_TurnAnimOver, Msg::Msg_WindAnimOver, Msg::Msg_CameraGoBack,
    Msg::Msg_Ready,       Msg::PLAY_EFFECT,      Msg::Msg_QuitRoom,     Msg::CLOSE_ONEVSONE};

// The hosting phone's routes as the window uses them: each arrival kept with its decoded body; every
// request answered with a bare "200".
class EmojiHost {
public:
    bool Start() {
        // The prefix "/" takes POSTs to any path, and the path is stored so Bodies can separate
        // the routes later. The handler captures this, so the host must stay in place while the
        // listener runs.
        listener_.RoutePrefix("POST", "/", [this](const engine::HttpRequest& request) {
            {
                // The lock covers only the recording and is released before the reply is built, so
                // a test polling Bodies waits as briefly as possible.
                std::lock_guard lock(mutex_);
                // The encoded text starts after the first five characters. A body of five
                // characters or fewer becomes an empty text instead of making substr throw.
                const std::string text = request.body.size() > 5 ? request.body.substr(5) : "";
                const auto decoded = NetMsgHelper::DecodeBody(text, true);
                // Parsing runs with exceptions off, so malformed JSON is stored as a discarded
                // value; a body that cannot be decoded is stored as null. Either way the arrival
                // still counts in Bodies.
                arrivals_.push_back({request.path, decoded ? json::parse(*decoded, nullptr, false) : json()});
            }
            engine::HttpReply answer;
            answer.contentType = "application/json; charset=utf-8";
            answer.body = NetMsgHelper::EncodeBody(R"({"code":"200","success":"true"})", true);
            return answer;
        });
        // Port 0 lets the system pick a free port, so the real number has to be read from Port()
        // after a successful start.
        return listener_.Start("127.0.0.1", 0);
    }
    void Stop() { listener_.Stop(); }
    int Port() const { return listener_.Port(); }
    // Returns copies in arrival order, taken under the lock, so a caller can index the result
    // while further requests come in.
    std::vector<json> Bodies(const std::string& route) {
        std::lock_guard lock(mutex_);
        std::vector<json> out;
        for (const auto& [path, body] : arrivals_)
            if (path == route) out.push_back(body);
        return out;
    }

private:
    engine::HttpListener listener_;
    std::mutex mutex_;
    std::vector<std::pair<std::string, json>> arrivals_;
};

// A Wi-Fi duel's battle window opened on a fresh match of seat `seat` (the creator opening every set),
// against an opponent with bow 104, arrow 203 and sight 302; the test plays the controller by sending its
// messages and setting the duel state. Not logged in to the game server.
class WifiGameWindowTest : public DuelSceneTest {
protected:
    void SetUp() override {
        DuelSceneTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);  // the back key reaches windows
        auto& terms = engine::LocalizationTable::Instance();
        // The language can be selected once the table is loaded. The tests compare English strings
        // literally, so a failure here stops the test before its body runs.
        ASSERT_EQ(terms.LoadFromResource(starter::kLocalizationResource), "");
        ASSERT_TRUE(terms.SetCurrentLanguage("English"));
        ASSERT_EQ(engine::AudioClips::LoadTable("config/audioClips"), "");
        ASSERT_TRUE(NetMsgHelper::LoadKey());
        HttpNetWork::isLogin = false;
        GameShare::CurMode = 4;
        RealPVPGameData::first_index = 1;
        RealPVPGameData::selfData.user_name = "Me";
        RealPVPGameData::selfData.facebook_id = "null";
        // The wind test expects this id back as the picture "icon/201" in the local player's arrow
        // slot.
        RealPVPGameData::selfData.arrow = 201;
        RealPVPGameData::selfData.bet = 1000;
        SinglePlayerData opp;
        opp.user_id = "opp";
        opp.user_name = "Robin";
        opp.facebook_id = "null";
        opp.bow = 104;
        opp.arrow = 203;
        opp.sight = 302;
        RealPVPGameData::oppData = opp;
    }
    void TearDown() override {
        // The recorder goes and the listener stops before the base fixture tears down.
        bus.reset();
        host.Stop();
        DuelSceneTest::TearDown();
    }

    // Can be called repeatedly within a test, provided the previous windows were closed. Every
    // call replaces the recorder, the window pointer and the root, so values taken from an earlier
    // opening must not be reused.
    void Open(int seat) {
        RealPVPGameData::my_index = seat;
        // Seats are 1 and 2, so 3 - seat gives the other one: seat 1 faces 2, and seat 2 faces 1.
        RealPVPGameData::other_index = 3 - seat;
        Config::GetInstance().Init();
        // The recorder must exist before Show, because the wait below depends on catching the
        // window's enter message.
        bus = std::make_unique<BusRecorder>(kWindowMessages);
        UIManager::Instance()->Show(UIWindowName::WifiGame, false);
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus->Count(Msg::Msg_GameUIEnter) > 0; }, 120));
        window = dynamic_cast<WifiGameWindow*>(UIManager::Instance()->GetWindow(UIWindowName::WifiGame));
        ASSERT_NE(window, nullptr);
        root = window->GetGameObject();
    }
    void ServeEmoji() {
        ASSERT_TRUE(host.Start());
        // The port is known only once the listener runs, so the address is assembled after Start.
        HttpNetWork::localIP = "http://127.0.0.1:" + std::to_string(host.Port());
    }

    std::string Read(const char* path) { return WindowParts{root}.Read(path); }
    bool Shown(const char* path) { return WindowParts{root}.Shown(path); }
    template <class T>
    T* At(const char* path) {
        return WindowParts{root}.At<T>(path);
    }
    // Both sides' shots of set `set`: the local player's, then the opponent's.
    static void PlaySet(int set, const OneShotData& mine, const OneShotData& theirs) {
        // Round and turnCount are set before each grade is stored. An ordinary set has four turns,
        // with the local shots at 0 and 2 and the opponent's at 1 and 3; the shoot-off has one
        // each, at 0 and 1. Each side repeats its one shot, so Hit(8) adds up to 16 in an ordinary
        // set.
        Config::round = set;
        for (int k = 0; k < (set == Config::kShootOff ? 2 : 4); ++k) {
            Config::turnCount = k;
            k % 2 == 0 ? Config::SetCurrentGrade(mine) : Config::SetCurrentGradeOpp(theirs);
        }
        // Leaves the count on the set's last turn, the state in which a set result is due: 3
        // normally, 1 in the shoot-off.
        Config::turnCount = set == Config::kShootOff ? 1 : 3;
    }
    // The last shot's score pop-up and the set-result banner that follows it, up to its end event.
    void ShowSetResult() {
        Send(Msg::Msg_ScoreChange);
        // The same grade is used for every case, so the differing outcomes checked afterwards
        // cannot come from it.
        Config::CurGrade = 9;
        Send(Msg::Msg_ShowScoreAnim);
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Shown("setResBanner"); }, 240));
    }

    EmojiHost host;
    std::unique_ptr<BusRecorder> bus;
    // Both raw pointers refer to objects managed by the UI. They go stale once the windows are
    // closed, until Open sets them again.
    WifiGameWindow* window = nullptr;
    engine::GameObject* root = nullptr;
};

// With the default distance, two hits on the same ring are equal in distance too; cases that
// depend on closeness pass their own value.
OneShotData Hit(int ring, float distance = 0.3f) { return OneShotData{true, ring, distance, 45}; }

// ---- Players, banners and the opponent's equipment.

TEST_F(WifiGameWindowTest, BothRecordsShowAndEitherSeatReadsItsOwnTurnsAndShotCounts) {
    struct Case {
        int seat, turn, round, turnCount, shotsBefore;
        const char* text;
        const char* line;
    };
    // The bracket shows the shooter's own shot number, not the turn: turnCount 3 with one earlier
    // shot reads 2/2. The "goes first" wording appears at the start of set 1, while the shoot-off,
    // also at turnCount 0, reads "Your turn" and 1/1.
    const Case cases[] = {
        {1, 1, 1, 0, 0, "You go first", "SET 1(1/2)"},
        {2, 1, 1, 0, 0, "Opponent goes first", "SET 1(1/2)"},
        {2, 2, 1, 1, 0, "Your turn", "SET 1(1/2)"},
        {2, 2, 2, 3, 1, "Your turn", "SET 2(2/2)"},
        {1, 2, 2, 3, 1, "Opponent's turn", "SET 2(2/2)"},
        {1, 1, 4, 0, 0, "Your turn", "SET 4(1/1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seat) + " turn " + std::to_string(c.turn) + " set " +
                     std::to_string(c.round));
        Open(c.seat);
        EXPECT_EQ(Read("selfBg/selfComp/myName"), "Me");
        EXPECT_EQ(Read("oppBg/oppComp/myName"), "Robin");
        const bool mine = c.turn == c.seat;
        Config::turn = c.turn;
        Config::round = c.round;
        // The player 1 index belongs to the local side whichever seat it holds, so seat 2 on turn
        // 2 still writes palyer1ShotIndex.
        Config::turnCount = c.turnCount;
        (mine ? Config::palyer1ShotIndex : Config::palyer2ShotIndex) = c.shotsBefore;
        // Opened on purpose, so that the check below shows the banner closing the panel and not
        // merely a panel that was never open.
        UiDriver::Find(root, "equipInfo")->SetActive(true);
        Send(Msg::Msg_ShowTurnAnim);
        EXPECT_EQ(Read("turnBanner/turnTxt"), c.text);
        EXPECT_EQ(Read("turnBanner/startSetNum"), c.line);
        EXPECT_EQ(Shown("turnBanner/start_red"), !mine);
        EXPECT_EQ(Shown("equipBtn"), !mine) << "the opponent's equipment only on his turn";
        EXPECT_FALSE(Shown("equipInfo")) << "every banner closes the panel";
        // Calls the end-of-banner handler directly instead of waiting for the animation; the turn
        // markers are checked after it.
        window->OnTurnAnimOver();
        EXPECT_EQ(Shown("oppBg/oppturn"), !mine);
        EXPECT_EQ(Shown("setBg/set_red"), !mine);
        UIManager::Instance()->CloseAllWindow(false, true);
        Step(2);
    }
}

TEST_F(WifiGameWindowTest, TheOpponentsTurnCutsTheWindByHisLevelOneArrowAndHisPanelShowsLevelOneOfEachItem) {
    GameData& data = GameData::GetInstance();
    // Level entries are keyed by item id times 100 plus level, so arrow 203 at level one is 20301.
    // Its defend of 20 takes 20% off a wind of 5, which gives the 4.0 and -20.0% expected below.
    data.ArrowLevelDic[203 * 100 + 1].defend = 20;
    data.ItemData[203].quality = static_cast<EquipQuality>(3);
    Open(2);
    Config::turn = 1;
    Config::GetInstance().Wind = 5;
    Config::GetInstance().WindDir = 1;
    Send(Msg::Msg_ShowWindAnim);
    EXPECT_EQ(Read("windAnimObj/windText"), "WIND <color=#09FF6E>4.0</color>");
    EXPECT_EQ(Read("windAnimObj/windLose"), "-20.0%");
    EXPECT_TRUE(Shown("windAnimObj/hisEquipFrame"));
    EXPECT_FALSE(Shown("windAnimObj/myEquipFrame"));
    EXPECT_EQ(At<engine::Image>("windAnimObj/hisEquipFrame")->Sprite(), "equip/frame_3");
    EXPECT_EQ(At<engine::Image>("windAnimObj/hisEquipFrame/hisEquipArrow")->Sprite(), "icon/203");
    EXPECT_EQ(At<engine::Image>("windAnimObj/myEquipFrame/myEquipArrow")->Sprite(), "icon/201");

    // An empty entry means only that some quality frame is expected, since this test sets a
    // quality for the arrow alone. Slot 2 is that arrow's frame, hence exactly frame_3, and the
    // arrow's icon appears in both slot 3 and slot 6.
    const char* pictures[] = {"", "icon/104", "equip/frame_3", "icon/203", "", "icon/302", "icon/203"};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const std::string path = "equipInfo/hisEquipInfo" + std::to_string(i);
        const std::string sprite = At<engine::Image>(path.c_str())->Sprite();
        if (*pictures[i]) {
            EXPECT_EQ(sprite, pictures[i]);
        } else {
            // rfind with position 0 can match only at the start, so this is a prefix test.
            EXPECT_EQ(sprite.rfind("equip/frame_", 0), 0u) << "a quality frame";
        }
    }
    // The turn banner has to come first: it reveals the equipment button on the opponent's turn,
    // and the click needs that button.
    Send(Msg::Msg_ShowTurnAnim);
    ASSERT_TRUE(UiDriver::Click(root, "equipBtn"));
    EXPECT_TRUE(Shown("equipInfo"));
    EXPECT_EQ(At<ProfileArrow>("equipInfo/equipArrow")->levelData.id, 20301);
    EXPECT_EQ(At<ProfileBow>("equipInfo/equipBrow")->levelData.id, 10401);
    EXPECT_EQ(At<ProfileSight>("equipInfo/equipSight")->levelData.id, 30201);
    for (const char* panel : {"equipArrow", "equipBrow", "equipSight"}) {
        SCOPED_TRACE(panel);
        EXPECT_FALSE(Read(("equipInfo/" + std::string(panel) + "/attr1Value").c_str()).empty()) << "filled";
    }
    ASSERT_TRUE(UiDriver::Click(root, "equipInfo/close"));
    EXPECT_FALSE(Shown("equipInfo"));
}

TEST_F(WifiGameWindowTest, TheLastSecondsWarningBlinksOnlyOnTheLocalTurnOfTheSecondSeat) {
    Open(2);
    for (int turn : {1, 2}) {
        SCOPED_TRACE(turn);
        Config::turn = turn;
        UnsafeMsgCenter::Instance().RunListener(Msg::Msg_ScreenBlink, true);
        EXPECT_EQ(Shown("warnImg"), turn == 2);
        UnsafeMsgCenter::Instance().RunListener(Msg::Msg_ScreenBlink, false);
        EXPECT_FALSE(Shown("warnImg"));
    }
    Config::turn = 2;
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_ScreenBlink, true);
    // The two steps place the automatic end between 4.8 and 5 seconds after the start, with no
    // stop message sent.
    FrameDriver::RunFor(4.8f);
    EXPECT_TRUE(Shown("warnImg"));
    FrameDriver::RunFor(0.2f);
    EXPECT_FALSE(Shown("warnImg")) << "the blink ends by itself";
}

// ---- Set results, the shoot-off and the end.

TEST_F(WifiGameWindowTest, AShootOffDecidedByTheHostReadsItsSetPointsSoALevelTieIsADraw) {
    struct Case {
        const char* name;
        OneShotData mine, theirs;
        bool over;
        int selfPoints, oppPoints;
        const char* outcome;
    };
    // The shots tie on ring and distance in most rows, leaving the set points to decide once the
    // match is over. In the fourth row the local arrow is closer, 0.2 against 0.25, yet points of
    // 3 to 4 still give the opponent the win.
    const Case cases[] = {
        {"a tie before the host's word", Hit(10, 0.25f), Hit(10, 0.25f), false, 3, 3, "YOU WIN"},
        {"a tie the host scored level", Hit(10, 0.25f), Hit(10, 0.25f), true, 3, 3, "DRAW"},
        {"the host gave it to the player", Hit(10, 0.25f), Hit(10, 0.25f), true, 4, 3, "YOU WIN"},
        {"the host gave it to the opponent", Hit(10, 0.2f), Hit(10, 0.25f), true, 3, 4, "OPPONENT WIN"},
        {"two time-outs", OneShotData{false, -1, -1, -1}, OneShotData{false, -1, -1, -1}, false, 3, 3, "DRAW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(1);
        PlaySet(Config::kShootOff, c.mine, c.theirs);
        Config::pvpover = c.over;
        Config::Player1WonSet = c.selfPoints;
        Config::Player2WonSet = c.oppPoints;
        Config::turn = 2;
        // A fatal assertion inside a helper returns only from that helper, so the wrapper is what
        // ends the test here.
        ASSERT_NO_FATAL_FAILURE(ShowSetResult());
        EXPECT_EQ(Read("setResBanner/setResDesc"), c.outcome);
        UIManager::Instance()->CloseAllWindow(false, true);
        Step(2);
    }
}

// Not logged in, the result opens without the host's word: at once after a shoot-off, after the cups of a
// set that ended the match, and never while the match goes on.
TEST_F(WifiGameWindowTest, TheEndOpensTheResultAfterTheShootOffAtOnceOrAfterTheDecidingSetsCups) {
    struct Case {
        int set;
        bool over;
        bool opens;
    };
    for (const Case& c : {Case{4, true, true}, Case{2, true, true}, Case{1, false, false}}) {
        SCOPED_TRACE(c.set);
        Open(1);
        PlaySet(c.set, Hit(10, 0.1f), Hit(8));
        Config::pvpover = c.over;
        Config::Player1WonSet = 2;
        Config::Player2WonSet = 0;
        Config::turn = 2;
        ASSERT_NO_FATAL_FAILURE(ShowSetResult());
        // Drops everything recorded while the banner was played, so the close count and the order
        // of entries cover only what the end handler causes.
        bus->Clear();
        window->OnSetResAnimOver();
        if (c.set != Config::kShootOff) {
            EXPECT_FALSE(Showing(UIWindowName::WifiOver)) << "the cups first";
        }
        FrameDriver::RunFor(1.5f);
        EXPECT_EQ(Showing(UIWindowName::WifiOver), c.opens);
        EXPECT_EQ(bus->Count(Msg::CLOSE_ONEVSONE), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_TRUE(Showing(UIWindowName::Bg));
            EXPECT_FALSE(Showing(UIWindowName::WifiGame)) << "every window goes";
            // Names and entries run in parallel, so an index found among the bare names picks the
            // matching entry with its payload.
            const std::vector<std::string> names = bus->Names();
            const std::vector<std::string> entries = bus->Entries();
            const auto closing = std::find(names.begin(), names.end(), Msg::CLOSE_ONEVSONE) - names.begin();
            // The sound is read one place before the close, so the close must not be the first
            // record.
            ASSERT_GT(closing, 0);
            EXPECT_EQ(entries[static_cast<size_t>(closing - 1)], "PLAY_EFFECT:win") << "the outcome's sound first";
        }
        UIManager::Instance()->CloseAllWindow(false, true);
        Step(2);
    }
}

TEST_F(WifiGameWindowTest, AStateRedrawShowsTheLabelTheScoreAndTheCupsOfTheClosedSets) {
    Open(1);
    // Each side shoots twice per set: set 1 ends 18 to 14 for the player, set 2 ends 14 to 18 for
    // the opponent, and set 3 stands at 16 each.
    PlaySet(1, Hit(9), Hit(7));
    PlaySet(2, Hit(7), Hit(9));
    PlaySet(3, Hit(8), Hit(8));
    Config::round = 3;
    // Moves back from the last turn to the second, so set 3 counts as unfinished and shows its
    // score without a cup.
    Config::turnCount = 1;
    Send(Msg::Msg_SetToGameSate);
    EXPECT_EQ(Read("setBg/setNum"), "SET 3");
    EXPECT_EQ(Read("setBg/setScoreNum"), "16:16");
    EXPECT_TRUE(Shown("selfBg/selfTrophies1"));
    EXPECT_FALSE(Shown("oppBg/oppTrophies1"));
    EXPECT_TRUE(Shown("oppBg/oppTrophies2"));
    EXPECT_FALSE(Shown("selfBg/selfTrophies2"));
    EXPECT_FALSE(Shown("selfBg/selfTrophies3")) << "set 3 is still open";
    EXPECT_FALSE(Shown("oppBg/oppTrophies3"));
}

// ---- Emojis, pause and leaving.

TEST_F(WifiGameWindowTest, EmojisShowInTheirBubblesAndAFailedPostGoesAgainAfterASecondWithTheLatestChoice) {
    Open(2);
    // Nothing listens here: both posts fail in transport.
    HttpNetWork::localIP = "http://127.0.0.1:9";
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_SendEmoji, EmojiEnum::GG);
    EXPECT_TRUE(Shown("selfEmoji"));
    EXPECT_EQ(At<Emoji>("selfEmoji")->GetEmoji(), EmojiEnum::GG);
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_SendEmoji, EmojiEnum::Praise);
    // Lets both failures land before the server starts; the resend then reaches the new address,
    // so it is not tied to the one the first posts used.
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    ASSERT_NO_FATAL_FAILURE(ServeEmoji());
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return !host.Bodies("/game/emoji").empty(); }));
    // Runs on past the one-second delay after the first arrival, so a second resend would have
    // shown up before the count is checked.
    FrameDriver::RunFor(1.5f);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    const std::vector<json> posts = host.Bodies("/game/emoji");
    ASSERT_EQ(posts.size(), 1u) << "one resend for both failures";
    EXPECT_EQ(posts[0]["emoji"], "5") << "the latest choice";
    EXPECT_EQ(posts[0]["player_index"], "2");

    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_SendEmoji, EmojiEnum::Laugh);
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return host.Bodies("/game/emoji").size() == 2; }));
    EXPECT_EQ(host.Bodies("/game/emoji")[1]["emoji"], "3");
    EXPECT_FALSE(Shown("oppEmoji"));
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_SendEmojiOpp, EmojiEnum::Cool);
    EXPECT_TRUE(Shown("oppEmoji"));
    EXPECT_EQ(At<Emoji>("oppEmoji")->GetEmoji(), EmojiEnum::Cool);
    EXPECT_EQ(At<Emoji>("selfEmoji")->GetEmoji(), EmojiEnum::Laugh);
}

TEST_F(WifiGameWindowTest, PauseOffersLeavingTheRoomAndTakesNoInputOnceTheResultIsAwaited) {
    Open(1);
    window->Pause();
    PressBack();
    // This wait is expected to run out: a paused window must not answer the back key.
    EXPECT_FALSE(DialogUp(UIWindowName::TipsDoubleButton, 300)) << "paused";
    window->Resume();
    PressBack();
    ASSERT_TRUE(DialogUp(UIWindowName::TipsDoubleButton));
    engine::GameObject* tips = Dialog(UIWindowName::TipsDoubleButton);
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/contentTxt"), "Leaving will dismiss the room. Leave anyway?");
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/leftButton/leftButtonTxt"), "Resume");
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/rightButton/rightButtonTxt"), "Leave Game");
    ASSERT_TRUE(UiDriver::Click(tips, "Bg/leftButton"));
    // The first dialog must be gone before the pause button is tried, or the next DialogUp could
    // find the old one.
    ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::TipsDoubleButton); }, 120));
    EXPECT_EQ(bus->Count(Msg::Msg_QuitRoom), 0u);

    ASSERT_TRUE(UiDriver::Click(root, "pause"));
    ASSERT_TRUE(DialogUp(UIWindowName::TipsDoubleButton));
    ASSERT_TRUE(UiDriver::Click(Dialog(UIWindowName::TipsDoubleButton), "Bg/rightButton"));
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return bus->Count(Msg::Msg_QuitRoom) == 1; }, 120))
        << "once the dialog has gone";
    Step(2);

    // Logged in, the wait for the host stays up: the pause button is dead from its start.
    HttpNetWork::isLogin = true;
    HttpNetWork::localIP = "http://127.0.0.1:9";
    // No frames run between this call and the checks, so the button has to be disabled within the
    // call itself.
    window->RequestResult();
    EXPECT_FALSE(At<engine::Button>("pause")->Interactable());
    EXPECT_FALSE(UiDriver::Click(root, "pause"));
    HttpNetWork::isLogin = false;
}

}  // namespace
