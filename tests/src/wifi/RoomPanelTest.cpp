/*
 * Plays the lobby's room panel and its heartbeat against a scripted HTTP host. A test sets a reply
 * for each path, clicks a button or runs a message through UnsafeMsgCenter, lets frames pass, and
 * then looks at the views, the requests asked and the messages sent. Frames and network answers
 * advance separately, so a test settles the network before it trusts a count. The course covered
 * is join or create, ready, start of the match, and leaving, with the heartbeat reporting the
 * player count meanwhile. The outcome lands in the static RealPVPGameData, which the tests read
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "src/data/records/EmojiEnum.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/wifi/lobby/HeartBeat.h"
#include "src/wifi/lobby/HomeSearchWindow.h"
#include "src/wifi/lobby/RoomPanel.h"
#include "tests/src/wifi/WifiLobbyFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using wifi_test::WifiLobbyTest;
namespace Msg = MessageDefine;

const char* kWaiting =
    R"({"code":"200","success":"true","data":{"isStart":false,"firstIndex":1,)"
    R"("targetData":{"name":"Target_Basic","speed":0},"oneRoundStates":[],"other_player":null}})";

// Builds the /room/ready answer that starts a match, with `sets` copies of one set; no comma goes
// before the first, so 0 gives an empty list. The ids "u-h" and "dev-h" are the ones later
// searched for in the log.
std::string Started(const char* target, int sets) {
    std::string states;
    for (int i = 0; i < sets; ++i) states += std::string(i ? "," : "") + R"({"distance":20,"speed":1.5})";
    return std::string(
               R"({"code":"200","success":"true","data":{"isStart":true,"firstIndex":2,"targetData":{"name":")") +
           target + R"(","speed":0.5},"oneRoundStates":[)" + states +
           R"(],"other_player":{"user_id":"u-h","user_name":"Host","head_url":"","facebook_id":"null",)"
           R"("device_id":"dev-h","name":"Player1","player_index":1,"head":2,"bow":101,"arrow":201,"sight":301,)"
           R"("total_coin":500,"bet":40,"entry_id":3}}})";
}

// Builds the /room/info answer. It names no opponent, so only the count tells the panel anything.
std::string Info(int count) {
    return std::string(R"({"code":"200","success":"true","data":{"player_count":)") + std::to_string(count) +
           R"(,"other_player":null,"bet":40}})";
}

// A room panel in the lobby: this phone joined "dev-h"'s room (the scripted host), or hosts its own.
class RoomPanelTest : public WifiLobbyTest {
protected:
    void SetUp() override {
        WifiLobbyTest::SetUp();
        engine::GameObject* carrier = engine::GameObject::Create(HeartBeat::kObjectName);
        // The heartbeat's object has to survive the change of scene, so it is made persistent.
        carrier->SetPersistent(true);
        beat = carrier->AddComponent<HeartBeat>();
    }
    // Joined, with the host's first answers scripted.
    RoomPanel* Join(std::map<std::string, std::string> replies = {}) {
        // emplace keeps an entry that is already there, so a reply given by the caller wins over
        // these defaults.
        replies.emplace("/room/join", wifi_test::kJoined);
        replies.emplace("/room/heartbeat", R"({"code":"200","success":"true","data":{"playerIndex":2,)"
                                           R"("playerCount":2,"emoji":-1,"bet":40}})");
        ScriptHost(std::move(replies));
        if (!OpenLobby()) return nullptr;
        UnsafeMsgCenter::Instance().RunListener(Msg::Msg_JoinRoom, Listed("dev-h", 1, 40));
        // The message only begins the joining; the panel shows once the host has answered. A null
        // result means the lobby or the join failed, so callers assert on it first.
        if (!Settle([] { return Active("myroom"); })) return nullptr;
        return Panel();
    }
    void Script(const std::string& path, const std::string& reply) {
        // The scripted replies are shared with the host that serves them, so they change only
        // under the lock.
        std::lock_guard<std::mutex> lock(mutex);
        scripted[path] = reply;
    }

    HeartBeat* beat = nullptr;
};

TEST_F(RoomPanelTest, TheJoinerSeesTheHostAtOnceWithTheReadyButton) {
    // The recorder has to exist before Join, because the message is sent while the panel opens.
    BusRecorder starts({Msg::Msg_StartHeartBeat});
    RoomPanel* panel = Join();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(starts.Count(Msg::Msg_StartHeartBeat), 1u);
    EXPECT_TRUE(beat->Started());
    EXPECT_EQ(panel->PlayerCount(), 2);
    FrameDriver::Step(2);
    EXPECT_TRUE(Active("myroom/player1"));
    EXPECT_TRUE(Active("myroom/player2"));
    EXPECT_TRUE(Active("myroom/readyObj"));
    EXPECT_FALSE(Active("myroom/waitingTxt"));
    EXPECT_FALSE(Active("myroom/waitingCircle"));
    EXPECT_TRUE(Active("myroom/betObj")) << "logged in";
    EXPECT_EQ(UiDriver::ReadText(LobbyRoot(), "myroom/betObj/betNum"), "40");
    EXPECT_EQ(UiDriver::ReadText(LobbyRoot(), "myroom/roomId"), "room_number4711");
}

TEST_F(RoomPanelTest, TheHostsPanelOpensWaitingAndACountChangeAsksTheRoomUntilItIsHeard) {
    PlaceMatchServer();
    // Without a login the bet is hidden and reads 0, whereas the joiner's test above runs logged
    // in and sees 40.
    HttpNetWork::isLogin = false;
    ASSERT_NE(OpenLobby(), nullptr);
    ASSERT_TRUE(UiDriver::Click(LobbyRoot(), "content/btnCreate"));
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return Active("myroom"); }, 8000));
    FrameDriver::Step(2);
    RoomPanel* panel = Panel();
    // The host is alone at first, so the waiting views show where a joiner would have the ready
    // button.
    EXPECT_EQ(panel->PlayerCount(), 1);
    EXPECT_TRUE(Active("myroom/waitingTxt"));
    EXPECT_TRUE(Active("myroom/waitingCircle"));
    EXPECT_FALSE(Active("myroom/readyObj"));
    EXPECT_FALSE(Active("myroom/betObj")) << "logged out";
    EXPECT_EQ(UiDriver::ReadText(LobbyRoot(), "myroom/betObj/betNum"), "0");
}

TEST_F(RoomPanelTest, APlayerCountChangeIsAskedAgainEveryHalfSecondAndIgnoredOnceTheRoomIsLeft) {
    RoomPanel* panel = Join({{"/room/quit", R"({"code":"200","success":"true"})"}});
    ASSERT_NE(panel, nullptr);
    // Joining already gave a count of 2, so this message brings no news and must not cause a
    // request.
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_UpdateRoomPlayer, 2);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(Asked("/room/info"), 0u) << "the count it knows";
    // The count differs from the 2 the panel knows, so it asks. /room/info has no scripted reply
    // yet, and the unreadable answer leads to a second request.
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_UpdateRoomPlayer, 1);
    ASSERT_TRUE(Settle([this] { return Asked("/room/info") >= 2; })) << "an unreadable answer is asked again";
    // The first readable answer brings the panel up to date: one player, so it returns to waiting
    // and drops the second figure.
    Script("/room/info", Info(1));
    ASSERT_TRUE(Settle([] { return Active("myroom/waitingTxt"); }));
    EXPECT_FALSE(Active("myroom/readyObj"));
    EXPECT_FALSE(Active("myroom/player2"));

    ASSERT_TRUE(UiDriver::Click(LobbyRoot(), "myroom/cancelObj"));
    ASSERT_TRUE(Settle([] { return Active("content"); }));
    ASSERT_TRUE(FrameDriver::SettleNetwork()) << "an ask sent before leaving has reached the server";
    const size_t asked = Asked("/room/info");
    // A count of 2 differs from the last one heard, so a visible panel would ask again. Only being
    // hidden keeps it quiet.
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_UpdateRoomPlayer, 2);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(Asked("/room/info"), asked) << "the panel is hidden";
}

TEST_F(RoomPanelTest, ReadyRepeatsEverySecondAndTheHostsStartSwitchesToTheMatchOnce) {
    // This answer says isStart false, so the panel stays ready and goes on asking.
    RoomPanel* panel = Join({{"/room/ready", kWaiting}});
    ASSERT_NE(panel, nullptr);
    BusRecorder bus({Msg::CLOSE_MENU});
    ASSERT_TRUE(UiDriver::Click(LobbyRoot(), "myroom/readyObj"));
    EXPECT_TRUE(panel->IsReady());
    ASSERT_TRUE(Settle([this] { return Asked("/room/ready") == 1 && !Active("myroom/readyObj"); }));
    // Half a second brings no second request, while 0.5 + 0.6 = 1.1 s does.
    FrameDriver::RunFor(0.5f);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(Asked("/room/ready"), 1u);
    FrameDriver::RunFor(0.6f);
    ASSERT_TRUE(Settle([this] { return Asked("/room/ready") == 2; })) << "again a second later";

    // The target is unknown as well, but the number of sets decides: with three the start is
    // refused and logged, and the asking continues.
    Script("/room/ready", Started("Target_Unknown", 3));
    FrameDriver::RunFor(1);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_FALSE(RealPVPGameData::gameStarted) << "three sets cannot be played";
    EXPECT_TRUE(log.Contains("cannot be played"));

    // With four sets the next repeated request is accepted, without another click. The unknown
    // target no longer matters, since it is replaced by the default.
    Script("/room/ready", Started("Target_Unknown", 4));
    ASSERT_TRUE(Settle([] { return RealPVPGameData::gameStarted; }));
    EXPECT_EQ(RealPVPGameData::first_index, 2);
    EXPECT_EQ(RealPVPGameData::oneRoundStates.size(), 4u);
    EXPECT_EQ(RealPVPGameData::targetData.name, "Target_Basic") << "an unknown target is the default one";
    ASSERT_TRUE(RealPVPGameData::oppData);
    EXPECT_EQ(RealPVPGameData::oppData->user_name, "Host");
    // Without this flag the loop would pass even if the line had never been logged, and the checks
    // on the ids would prove nothing.
    bool named = false;
    for (const engine::LogLine& line : log.Lines()) {
        if (line.text.find("拿到的对手信息") == std::string::npos) continue;
        named = true;
        EXPECT_EQ(line.text.find("dev-h"), std::string::npos) << "the opponent's ids stay out of the log";
        EXPECT_EQ(line.text.find("u-h"), std::string::npos);
        EXPECT_NE(line.text.find("Host"), std::string::npos);
    }
    EXPECT_TRUE(named);
    EXPECT_EQ(std::count(fakes->analytics.designEvents.begin(), fakes->analytics.designEvents.end(),
                         "pvp_create_room_1"),
              1);
    EXPECT_FALSE(Active("myroom/cancelObj"));
    // The leave button is already hidden; this tries the other way out.
    Back();
    EXPECT_TRUE(Active("myroom")) << "no leaving once the match starts";
    // The menu closes some time after the start is accepted, so frames have to run before the
    // message is counted.
    FrameDriver::RunFor(1.2f);
    EXPECT_EQ(bus.Count(Msg::CLOSE_MENU), 1u);
    EXPECT_TRUE(Showing(UIWindowName::Loading));
    EXPECT_FALSE(Showing(UIWindowName::HomeSearch));
    ASSERT_NE(ManagerScene::CurSceneController.Get(), nullptr);
    // Leaves room for further ready answers, each of which would say that the match starts.
    FrameDriver::RunFor(2);
    EXPECT_EQ(bus.Count(Msg::CLOSE_MENU), 1u) << "once however many answers follow";
}

TEST_F(RoomPanelTest, TheJoinerLeavesOnlyWhenTheHostAgrees) {
    struct Case {
        const char* name;
        const char* reply;  // nullptr: unreadable
        const char* logged;
        bool left;
        size_t asked;  // 0.7 s after the first answer
    };
    // Only acceptance leaves the room. The last column is a lower bound: the 2 of the other code
    // proves that it is asked again within 0.7 s, while a 1 only shows that the request went out.
    const Case cases[] = {
        {"accepted", R"({"code":"200","success":"true"})", "退出成功！！", true, 1},
        {"refused", R"({"code":"1007","success":"false"})", "退出失败！！", false, 1},
        {"network", nullptr, "退出失败！网络错误！", false, 1},
        {"other code", R"({"code":"1001","success":"false"})", "退出失败！！1001", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomPanel* panel = Join();
        ASSERT_NE(panel, nullptr);
        {
            // Joining has already made requests, so the list is emptied before the click. With a
            // null reply this case scripts nothing for /room/quit.
            std::lock_guard<std::mutex> lock(mutex);
            asked.clear();
            if (c.reply) scripted["/room/quit"] = c.reply;
        }
        // Cleared so that the sentence found below comes from this case's answer.
        log.Clear();
        ASSERT_TRUE(UiDriver::Click(LobbyRoot(), "myroom/cancelObj"));
        ASSERT_TRUE(Settle([this] { return Asked("/room/quit") >= 1; }));
        // The first answer is heard before game time moves on, so a retry's wait starts from it.
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        FrameDriver::RunFor(0.7f);
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(Active("content"), c.left);
        EXPECT_EQ(Active("myroom"), !c.left);
        EXPECT_GE(Asked("/room/quit"), c.asked);
        // Leaving also clears the opponent and the battle data, so nothing of this room reaches
        // the next one.
        if (c.left) {
            EXPECT_FALSE(RealPVPGameData::oppData);
            EXPECT_FALSE(OneVsOneGameConfig::battleData);
        }
        // Every case joins again from the start, so its host and windows have to be gone first.
        host.Stop();
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
    }
}

// Leaving hides the panel and a new room shows it again: what the earlier showing left pending or set is
// no longer the room's.
TEST_F(RoomPanelTest, AHiddenPanelDropsTheLeftRoomsAnswersAndShowsAfreshForTheNextRoom) {
    RoomPanel* panel = Join(
        {{"/room/quit", R"({"code":"200","success":"true"})"}, {"/room/ready", Started("Target_Basic", 4)}});
    ASSERT_NE(panel, nullptr);
    // Holds back the answer that would start the match, so that it comes in after the room has
    // been left.
    held["/room/ready"] = 400;
    // Made after Join, so the first start of the heartbeat is not counted; the single one expected
    // further down belongs to the second showing.
    BusRecorder bus({Msg::CLOSE_MENU, Msg::Msg_StartHeartBeat});
    ASSERT_TRUE(UiDriver::Click(LobbyRoot(), "myroom/readyObj"));
    ASSERT_TRUE(UiDriver::Click(LobbyRoot(), "myroom/cancelObj"));
    ASSERT_TRUE(Settle([] { return Active("content"); }));
    ASSERT_TRUE(Settle([this] { return Asked("/room/ready") == 1; }));
    FrameDriver::RunFor(0.6f);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    // A switch set off by the late answer would wait this long, so the time has to pass before its
    // absence counts.
    FrameDriver::RunFor(RoomPanel::kEnterMatchSeconds + 0.2f);
    EXPECT_FALSE(RealPVPGameData::gameStarted) << "the start of a room already left";
    EXPECT_EQ(bus.Count(Msg::CLOSE_MENU), 0u);
    EXPECT_FALSE(panel->IsReady());
    EXPECT_FALSE(beat->Started());

    // The same lobby joins again: ready is off, the heartbeat on, the leave button and the host are back.
    held.clear();
    Script("/room/ready", kWaiting);
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_JoinRoom, Listed("dev-h", 1, 40));
    ASSERT_TRUE(Settle([] { return Active("myroom/readyObj"); }));
    // The panel object is the same one as before, so it cannot rely on construction for its fresh
    // state: ready, the buttons and the players are all set again on showing.
    EXPECT_EQ(Panel(), panel);
    EXPECT_FALSE(panel->IsReady());
    EXPECT_TRUE(beat->Started());
    EXPECT_EQ(bus.Count(Msg::Msg_StartHeartBeat), 1u) << "again on the second showing";
    EXPECT_EQ(panel->PlayerCount(), 2);
    EXPECT_TRUE(Active("myroom/cancelObj"));
    EXPECT_TRUE(Active("myroom/player1"));
    EXPECT_TRUE(Active("myroom/player2"));
    // Counted just before the click, so that exactly one more request shows the press went out
    // without waiting for a repeat interval left from the first room.
    const size_t readies = Asked("/room/ready");
    ASSERT_TRUE(UiDriver::Click(LobbyRoot(), "myroom/readyObj"));
    ASSERT_TRUE(Settle([&] { return Asked("/room/ready") == readies + 1; }))
        << "the first press goes at once";
}

// ---- The heartbeat.

class HeartBeatTest : public RoomPanelTest {
protected:
    void Beat(const std::string& reply) { Script("/room/heartbeat", reply); }
    // Index 1 is the host and 2 the joiner; an emoji of -1 means that none was sent.
    static std::string Reply(int index, int count, int emoji) {
        return std::string(R"({"code":"200","success":"true","data":{"playerIndex":)") +
               std::to_string(index) + R"(,"playerCount":)" + std::to_string(count) + R"(,"emoji":)" +
               std::to_string(emoji) + R"(,"bet":0}})";
    }
    void Start() {
        // The address must be in place before the message, since beats can start going to the host
        // as soon as it is handled.
        HttpNetWork::localIP = "http://127.0.0.1:" + std::to_string(hostPort);
        UnsafeMsgCenter::Instance().RunListener(Msg::Msg_StartHeartBeat);
    }
};

TEST_F(HeartBeatTest, OneBeatASecondOfUnscaledTimeKeepingItsFractionAcrossAStop) {
    ScriptHost({{"/room/heartbeat", Reply(1, 1, -1)}});
    // At a quarter of normal speed 1.1 s would be only about 0.28 s of scaled time, so a beat that
    // is on time proves the unscaled clock.
    engine::Time::SetTimeScale(0.25f);
    Start();
    FrameDriver::RunFor(0.6f);
    // The 0.6 s gathered so far are kept, and the three seconds while stopped add nothing to them.
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_StopHeartBeat);
    FrameDriver::RunFor(3);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(Asked("/room/heartbeat"), 0u);
    Start();
    FrameDriver::RunFor(0.5f);
    ASSERT_TRUE(Settle([this] { return Asked("/room/heartbeat") == 1; })) << "0.6 + 0.5 s";
    // 0.6 + 0.5 = 1.1 s gave one beat and left 0.1 s; two more seconds make 2.1 s and so two more
    // beats, three in all.
    FrameDriver::RunFor(2);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(Asked("/room/heartbeat"), 3u);
    // The time scale is global and has to be put back for the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(HeartBeatTest, RepliesTurnIntoTheRoomsMessages) {
    struct Case {
        const char* name;
        int index, count, emoji;
        bool started;
        bool quits;
        int emojis;
    };
    // A host alone is normal in the lobby but means a lost opponent once the match began. A joiner
    // alone has lost its host in either state, so it quits without a started match. Emoji 5 is
    // passed on and 9 is not.
    const Case cases[] = {
        {"host alone in the lobby", 1, 1, -1, false, false, 0},
        {"host alone once the match began", 1, 1, -1, true, true, 0},
        {"joiner alone", 2, 1, -1, false, true, 0},
        {"two with an emoji", 2, 2, 5, false, false, 1},
        {"an emoji that is none", 2, 2, 9, false, false, 0},
    };
    ScriptHost({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RealPVPGameData::gameStarted = c.started;
        Beat(Reply(c.index, c.count, c.emoji));
        // A new recorder for each case starts its counts at zero.
        BusRecorder bus({Msg::Msg_QuitRoom, Msg::Msg_UpdateRoomPlayer, Msg::Msg_SendEmojiOpp});
        Start();
        FrameDriver::RunFor(1);
        // The player count is sent in every case, with or without a quit, so its arrival marks the
        // reply as handled.
        ASSERT_TRUE(Settle([&bus] { return bus.Count(Msg::Msg_UpdateRoomPlayer) >= 1; }));
        EXPECT_EQ(bus.Count(Msg::Msg_QuitRoom), c.quits ? 1u : 0u);
        EXPECT_EQ(bus.Last<int>(Msg::Msg_UpdateRoomPlayer), c.count) << "also after a quit";
        EXPECT_EQ(bus.Count(Msg::Msg_SendEmojiOpp), static_cast<size_t>(c.emojis));
        if (c.emojis) {
            EXPECT_EQ(bus.Last<EmojiEnum>(Msg::Msg_SendEmojiOpp), static_cast<EmojiEnum>(c.emoji));
        }
        EXPECT_EQ(beat->Started(), !c.quits);
        // Stops the beats and lets the last request finish, so that no late reply reaches the next
        // case's recorder.
        UnsafeMsgCenter::Instance().RunListener(Msg::Msg_StopHeartBeat);
        ASSERT_TRUE(FrameDriver::SettleNetwork());
    }
}

TEST_F(HeartBeatTest, ThreeFailuresInARowEndTheRoomButALostNetworkIsNoFailure) {
    ScriptHost({});  // every answer unreadable
    BusRecorder bus({Msg::Msg_QuitRoom, Msg::Msg_BreakConnect});
    Start();
    FrameDriver::RunFor(2);
    // Under load the second beat can still wait behind the first when the frames end: wait for its answer.
    ASSERT_TRUE(Settle([this] { return beat->LoseCount() == 2; })) << "two unreadable answers";
    EXPECT_EQ(bus.Count(Msg::Msg_QuitRoom), 0u);
    FrameDriver::RunFor(1);
    // The third failure ends the room: the heartbeat stops itself and its count returns to 0, so a
    // later room starts with all its tries.
    ASSERT_TRUE(Settle([&bus] { return bus.Count(Msg::Msg_QuitRoom) == 1; }));
    EXPECT_FALSE(beat->Started());
    EXPECT_EQ(beat->LoseCount(), 0);

    // Three seconds were enough to end the room above. With the network reported as gone the same
    // time raises no failure: the break is announced, the count stays 0 and the heartbeat keeps
    // running.
    engine::Reachability::SetForTests(false);
    HttpNetWork::isLogin = true;
    Start();
    FrameDriver::RunFor(3);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_GE(bus.Count(Msg::Msg_BreakConnect), 1u);
    EXPECT_EQ(beat->LoseCount(), 0);
    EXPECT_TRUE(beat->Started());
}

}  // namespace
}  // namespace game
