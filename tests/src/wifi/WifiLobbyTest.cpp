/*
 * Drives the Wi-Fi lobby through its buttons, bus messages and real loopback traffic, then checks
 * what is shown, sent and stored. The tests follow a player's path: opening, choosing arena and
 * bet, hosting, joining and leaving. Hosting has two stages, hearing its own announcement and then
 * registering with the match server, and each has a test in which it fails. Login state, arena
 * index and player indexes are static, so the tests set the ones they depend on before acting.
 * Loops over cases close all windows or leave the room before the next case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/net/HttpListener.h"
#include "engine/net/Reachability.h"
#include "engine/net/UdpSocket.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "src/data/player/UserData.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetMsgHelper.h"
#include "src/platform/bridge/LaunchSettings.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/widgets/lists/UIPageView.h"
#include "src/verararo/GameShare.h"
#include "src/wifi/host/HttpServer.h"
#include "src/wifi/host/MyHttpServer.h"
#include "src/wifi/host/ServerHandler.h"
#include "src/wifi/lobby/HomeSearchWindow.h"
#include "src/wifi/lobby/RoomCell.h"
#include "src/wifi/lobby/RoomPanel.h"
#include "tests/src/home/LobbyFixture.h"
#include "tests/src/wifi/WifiLobbyFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;
namespace Msg = MessageDefine;

using wifi_test::kJoined;
using wifi_test::WifiLobbyTest;

// ---- Opening.

TEST_F(WifiLobbyTest, OpeningEntersWifiModeStopsWhatALastRoomLeftAndActsOnAutoCreateOnce) {
    // The first two flags are the input and the last two the state expected right after opening.
    // Auto-creation passes through the bet window only for a logged-in player, since a logged-out
    // one cannot bet.
    struct Case {
        const char* name;
        bool loggedIn, autoCreate;
        bool betWindow, creating;
    };
    const Case cases[] = {
        {"plain", true, false, false, false},
        {"auto, logged in: the bet window", true, true, true, false},
        {"auto, logged out: a room at once", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpNetWork::isLogin = c.loggedIn;
        HomeSearchWindow::AutoCreateRoom = c.autoCreate;
        // Both values are deliberately wrong for a fresh lobby, so the checks below show that
        // opening changed them.
        RealPVPGameData::gameStarted = true;
        GameShare::CurMode = 1;
        // Recording starts before the lobby opens, because the two stop messages are sent while it
        // opens. Names also checks their order, heartbeat first.
        BusRecorder stops({Msg::Msg_StopHeartBeat, Msg::Msg_StopServer});
        HomeSearchWindow* lobby = OpenLobby();
        ASSERT_NE(lobby, nullptr);
        EXPECT_FALSE(RealPVPGameData::gameStarted);
        EXPECT_EQ(GameShare::CurMode, HomeSearchWindow::kWifiMode);
        EXPECT_EQ(stops.Names(), (std::vector<std::string>{Msg::Msg_StopHeartBeat, Msg::Msg_StopServer}));
        EXPECT_FALSE(HomeSearchWindow::AutoCreateRoom);
        EXPECT_EQ(Active("betWindow"), c.betWindow);
        EXPECT_EQ(lobby->Discovery().Broadcasting(), c.creating);
        // Being in the own room starts with the announcing. The room panel stays hidden and the
        // list visible at this point, because the host has not yet heard itself and registered.
        EXPECT_EQ(lobby->IsInMyRoom(), c.creating);
        EXPECT_TRUE(Active("content"));
        EXPECT_FALSE(Active("myroom"));
        // Closes the lobby and gives the interface two frames, so the next case starts from a
        // window that opens anew.
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
    }
}

TEST_F(WifiLobbyTest, CreatingWithoutALocalNetworkOnlyShowsTheAttention) {
    // Changed after SetUp, which reports a local network. The click is the first thing here that
    // needs one, and it must stop before both the bet window and the announcing.
    engine::Reachability::SetFixedLocalNetwork(false);
    HomeSearchWindow* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(UiDriver::Click(LobbyRoot(), "content/btnCreate"));
    EXPECT_EQ(DialogTexts(UIWindowName::TipsSingleButton),
              (std::vector<std::string>{"wifi_attention", "OK"}));
    EXPECT_FALSE(Active("betWindow"));
    EXPECT_FALSE(lobby->Discovery().Broadcasting());
    EXPECT_FALSE(lobby->IsInMyRoom());
}

// ---- The bet window.

TEST_F(WifiLobbyTest, ThePickerPicksTheShownArenaAndGreysTheArrowsAtItsEnds) {
    // The pass with the new arenas comes second on purpose: once the lobby has seen them open, the
    // larger limit stays, so the reverse order would spoil the check for the classic limit.
    for (const bool newArenas : {false, true}) {
        SCOPED_TRACE(newArenas ? "nine arenas" : "six arenas");
        GameData::isOpenNewArena = newArenas;
        // Page indexes start at 0 and MatchDic keys at 1, so index 1 is the arena with key 2. The
        // same shift gives `last + 1` below.
        HomeSearchWindow::lastEnterIndex = 1;
        HomeSearchWindow* lobby = OpenLobby();
        ASSERT_NE(lobby, nullptr);
        ASSERT_TRUE(UiDriver::Click(LobbyRoot(), "content/btnCreate"));
        ASSERT_TRUE(Active("betWindow"));
        EXPECT_EQ(lobby->LastIndex(), 1) << "opens on the last registered arena";
        EXPECT_EQ(OneVsOneGameConfig::curEntry, GameData::GetInstance().MatchDic.at(2).entry);
        const int last = newArenas ? HomeSearchWindow::kNewLastPage : HomeSearchWindow::kClassicLastPage;
        EXPECT_EQ(lobby->MaxRoomNum(), last);
        const auto grey = [](const char* arrow) {
            return LobbyRoot()
                ->FindChild(std::string("betWindow/") + arrow)
                ->GetComponent<engine::Image>()
                ->Grey();
        };
        // One step left from index 1 reaches index 0, the left end, where only the left arrow is
        // grey.
        ASSERT_TRUE(UiDriver::Click(LobbyRoot(), "betWindow/btnLeft"));
        EXPECT_EQ(lobby->LastIndex(), 0);
        EXPECT_TRUE(grey("btnLeft"));
        EXPECT_FALSE(grey("btnRight"));
        // Starting from page 0, `last` clicks reach the end and the loop makes one more, so the
        // final click tests that the arrow does not run past it. The 30 frames before each click
        // give the page time to settle.
        for (int page = 1; page <= last + 1; ++page) FrameDriver::Step(30), lobby->OnClickRight();
        FrameDriver::Step();
        EXPECT_EQ(lobby->LastIndex(), last) << "the right arrow stops at the last arena";
        EXPECT_FALSE(grey("btnLeft"));
        EXPECT_TRUE(grey("btnRight"));
        const std::shared_ptr<EntryData> arena = GameData::GetInstance().MatchDic.at(last + 1).entry;
        EXPECT_EQ(OneVsOneGameConfig::curEntry, arena);
        EXPECT_EQ(UiDriver::ReadText(LobbyRoot(), "betWindow/title"),
                  engine::LocalizationTable::Instance().Translate(arena->name));
        // On the second pass this switches the new arenas off and opens the bet window again, and
        // the limit must not shrink. On the first pass the flag is already false and nothing
        // changes.
        GameData::isOpenNewArena = false;
        lobby->OnClickBetWindow();
        EXPECT_EQ(lobby->MaxRoomNum(), last) << "new arenas once open stay open";
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
    }
}

// The cases run on one field and build on each other, so their order matters: the last two expect
// the 7 typed before them. The text is checked along with the number, because a refused or capped
// entry must also be rewritten in the field.
TEST_F(WifiLobbyTest, TheBetFieldKeepsAWholeNumberOfCoinsThePlayerHas) {
    HomeSearchWindow* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(UiDriver::Click(LobbyRoot(), "content/btnCreate"));
    auto* field = LobbyRoot()->FindChild("betWindow/SetBet")->GetComponent<engine::InputField>();
    struct Case {
        const char* typed;
        int64_t bet;
    };
    // With 1000 coins, 5000 is cut to 1000, and so is the twenty-digit number, which would not fit
    // in 64 bits. Empty text becomes 0. "12a" and "-3" are refused and leave 7.
    const Case cases[] = {
        {"250", 250}, {"", 0},    {"40", 40}, {"5000", 1000}, {"99999999999999999999", 1000},
        {"7", 7},     {"12a", 7}, {"-3", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->SetText(c.typed);
        EXPECT_EQ(lobby->Bet(), c.bet);
        EXPECT_EQ(field->GetText(), std::to_string(c.bet));
    }
}

// ---- Hosting.

TEST_F(WifiLobbyTest, TheHostHearsItselfRegistersWithItsServerAndAnnouncesTheCreatedRoom) {
    // Puts the real server component in place before the click, since it is Msg_StartServer that
    // makes it serve the host port.
    PlaceMatchServer();
    HttpNetWork::isLogin = false;  // creates at once, with the arena the lobby was opened on
    BusRecorder bus({Msg::Msg_StartServer, Msg::Msg_StopHeartBeat, Msg::Msg_StopServer});
    HomeSearchWindow* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    // Opening the lobby has already sent stop messages. They are dropped here so that later counts
    // cover only the hosting.
    bus.Clear();
    ASSERT_TRUE(UiDriver::Click(LobbyRoot(), "content/btnCreate"));
    // The creator is player 1 and the guest player 2. Both are set at the click, before any answer
    // has come.
    EXPECT_EQ(RealPVPGameData::my_index, 1);
    EXPECT_EQ(RealPVPGameData::other_index, 2);
    EXPECT_TRUE(Showing(UIWindowName::Waiting));
    // The room appears only after the announcement has come back over UDP and the server has
    // answered the registration, so the wait gets a generous limit of its own.
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return Active("myroom"); }, 8000));
    EXPECT_EQ(bus.Count(Msg::Msg_StartServer), 1u);
    EXPECT_EQ(HttpNetWork::localIP, "http://127.0.0.1:" + std::to_string(hostPort));
    EXPECT_FALSE(Active("content"));
    EXPECT_FALSE(Active("empty"));
    // The waiting window may outlast the room's appearance by some frames, so its end is awaited
    // separately.
    EXPECT_TRUE(FrameDriver::PumpUntil([] { return !Showing(UIWindowName::Waiting); }));
    const room& mine = lobby->Discovery().MyRoom();
    EXPECT_TRUE(mine.created);
    // No arena was picked in this test. Entry 2 is the one SetUp stored as the current entry.
    EXPECT_EQ(mine.entryId, 2);
    EXPECT_EQ(Panel()->selfData.name, "Player1");
    EXPECT_EQ(Panel()->selfData.player_index, 1);
    EXPECT_EQ(RealPVPGameData::selfData.device_id, "dev-me");

    // The peer heard the room first as not created, then, after the registration, as created.
    ASSERT_TRUE(FrameDriver::PumpUntil([this] {
        for (const std::string& d : peer->Heard())
            if (d.find("\"created\":true") != std::string::npos) return true;
        return false;
    }));
    const std::vector<std::string> heard = peer->Heard();
    // The first datagram must still say false: the room is announced so that the host can hear
    // itself, which happens before it is registered.
    EXPECT_NE(heard.front().find("\"created\":false"), std::string::npos);

    // A guest came: the count is announced.
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_UpdateRoomPlayer, 2);
    EXPECT_TRUE(FrameDriver::PumpUntil(
        [this] { return peer->Heard().back().find("\"count\":2") != std::string::npos; }));

    // The host leaves at once: the list, no announcement, heartbeat and server stopped.
    bus.Clear();
    ASSERT_TRUE(UiDriver::Click(LobbyRoot(), "myroom/cancelObj"));
    EXPECT_TRUE(Active("content"));
    EXPECT_FALSE(Active("myroom"));
    EXPECT_FALSE(lobby->IsInMyRoom());
    EXPECT_FALSE(lobby->Discovery().Broadcasting());
    EXPECT_EQ(bus.Count(Msg::Msg_StopHeartBeat), 2u) << "the panel's and the lobby's";
    EXPECT_EQ(bus.Count(Msg::Msg_StopServer), 1u);
    EXPECT_EQ(HomeSearchWindow::lastEnterIndex, lobby->LastIndex());
}

// The lobby announces to the peer alone, so its own room never arrives. That tells a silent
// network apart from a server that refuses, which the next test covers.
TEST_F(WifiLobbyTest, AHostThatNeverHearsItselfIsOfferedCancelAndRetryAfterFiveSeconds) {
    HttpNetWork::isLogin = false;
    HomeSearchWindow* lobby = OpenLobby(false);
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(UiDriver::Click(LobbyRoot(), "content/btnCreate"));
    // Stops half a second before the limit, where the player must still be waiting. The further
    // second then ends half a second past it, so neither check depends on the exact frame.
    FrameDriver::RunFor(HomeSearchWindow::kSelfHearingSeconds - 0.5f);
    EXPECT_TRUE(Showing(UIWindowName::Waiting));
    EXPECT_FALSE(Showing(UIWindowName::TipsDoubleButton));
    FrameDriver::RunFor(1);
    EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton),
              (std::vector<std::string>{"wifi_attention", "Cancel", "Retry"}));
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
    EXPECT_FALSE(lobby->Discovery().Broadcasting());
    EXPECT_TRUE(FrameDriver::PumpUntil([this] { return peer->Heard().size() >= 4; })) << "one a second";
    // Announcing has stopped by now, so any growth beyond this number later must come from Retry.
    const size_t sent = peer->Heard().size();

    PressDialog(UIWindowName::TipsDoubleButton, "Bg/rightButton");
    EXPECT_TRUE(lobby->Discovery().Broadcasting()) << "Retry announces again";
    EXPECT_TRUE(Showing(UIWindowName::Waiting));
    FrameDriver::RunFor(HomeSearchWindow::kSelfHearingSeconds + 0.5f);
    // Waits until the dialog has fully entered, so that the press on its left button below is
    // accepted.
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::TipsDoubleButton); }));
    EXPECT_TRUE(FrameDriver::PumpUntil([this, sent] { return peer->Heard().size() > sent; }));

    // Created only now, so the count covers the stop sent by Cancel and none from the opening.
    BusRecorder stops({Msg::Msg_StopServer});
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/leftButton");
    EXPECT_FALSE(lobby->Discovery().Broadcasting());
    EXPECT_FALSE(lobby->IsInMyRoom()) << "Cancel goes back to the list";
    EXPECT_TRUE(Active("content"));
    EXPECT_EQ(stops.Count(Msg::Msg_StopServer), 1u);
}

// The scripted host holds the port in place of the real server. Announcing and self-hearing work
// as usual, and only the answer to the registration is bad.
TEST_F(WifiLobbyTest, AFailedRegistrationOffersCancelAndARetryOfTheRequestAlone) {
    ScriptHost({});  // every answer unreadable
    HttpNetWork::isLogin = false;
    BusRecorder bus({Msg::Msg_StartServer, Msg::Msg_StopServer});
    HomeSearchWindow* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    bus.Clear();
    ASSERT_TRUE(UiDriver::Click(LobbyRoot(), "content/btnCreate"));
    EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton),
              (std::vector<std::string>{"wifi_attention", "Cancel", "Retry"}));
    EXPECT_EQ(Asked("/room/create"), 1u);
    EXPECT_FALSE(lobby->Discovery().Broadcasting()) << "silent while unregistered";
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/rightButton");
    // Waits for the second request itself, because the dialog with the same texts was open a
    // moment ago and could not prove that the retry had been sent.
    ASSERT_TRUE(Settle([this] { return Asked("/room/create") == 2; }));
    EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton),
              (std::vector<std::string>{"wifi_attention", "Cancel", "Retry"}));
    // The server was started at the click and stays up through the retry. Only Cancel, below,
    // sends the stop.
    EXPECT_EQ(bus.Count(Msg::Msg_StartServer), 1u) << "a retry only asks again";
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/leftButton");
    EXPECT_EQ(bus.Count(Msg::Msg_StopServer), 1u);
    EXPECT_FALSE(lobby->IsInMyRoom());
    EXPECT_TRUE(Active("content"));
}

// ---- Rows and joining.

TEST_F(WifiLobbyTest, AnAnnouncedRoomBecomesARowThatReadsTheRoomAndJoinsIt) {
    ScriptHost({{"/room/join", kJoined}});
    HomeSearchWindow* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    room announced = Listed("dev-h", 1, 40);
    // The announced room carries no address, yet the lobby must later talk to this test's host
    // port. The check on localIP shows that it worked the address out without the room's help.
    announced.ip.clear();
    peer->Send(receivePort, announced.ToBytes());
    ASSERT_TRUE(FrameDriver::PumpUntil([lobby] { return lobby->Rooms().size() == 1; }));
    EXPECT_TRUE(FrameDriver::PumpUntil([] { return !Active("empty"); })) << "the marker follows a pass later";
    // The row object is fetched after the wait above, which guarantees that Rooms has one element.
    engine::GameObject* row = lobby->Rooms()[0]->GetGameObject();
    EXPECT_EQ(UiDriver::ReadText(row, "arana"),
              engine::LocalizationTable::Instance().Translate(announced.entryName));
    // The bet and room number follow their translated terms directly. SetUp translates each term
    // to itself, hence "room_number4711".
    EXPECT_EQ(UiDriver::ReadText(row, "bet"), "ENTRY FEE:40");
    EXPECT_EQ(UiDriver::ReadText(row, "owner"), "room_number4711");
    EXPECT_EQ(UiDriver::ReadText(row, "playerCount"), "1/2");

    ASSERT_TRUE(UiDriver::Click(row, "btnJoin"));
    ASSERT_TRUE(Settle([] { return Active("myroom"); }));
    EXPECT_EQ(Asked("/room/join"), 1u);
    EXPECT_EQ(HttpNetWork::localIP, "http://127.0.0.1:" + std::to_string(hostPort));
    EXPECT_TRUE(lobby->IsInMyRoom());
    EXPECT_FALSE(Active("content"));
    // The joiner takes index 2 although the reply describes player 1: `other_player` is the host,
    // and the guest's own record is filled from the room and this phone.
    EXPECT_EQ(Panel()->selfData.player_index, 2);
    EXPECT_EQ(Panel()->selfData.name, "Player2");
    EXPECT_EQ(Panel()->selfData.bet, 40);
    EXPECT_EQ(Panel()->selfData.entry_id, 3);
    EXPECT_EQ(Panel()->roomData.show_id, "4711");
    ASSERT_TRUE(Panel()->Info());
    EXPECT_EQ(Panel()->Info()->player_count, 2);
    // The current arena moves from entry 2, set in SetUp, to entry 3 of the joined room, so the
    // match uses the host's arena.
    EXPECT_EQ(OneVsOneGameConfig::curEntry, GameData::GetInstance().MatchDic.at(3).entry);
}

// The local checks come first and must send nothing: full room, bet without login, bet above the
// coins. Only a room that passes them all reaches the host, whose answer then decides.
TEST_F(WifiLobbyTest, JoiningChecksTheRowThenAsksTheHost) {
    const char* gone = R"({"code":"1001","success":"false"})";
    const char* full = R"({"code":"1002","success":"false"})";
    struct Case {
        const char* name;
        int count;
        int64_t bet;
        bool loggedIn;
        const char* reply;   // nullptr: the host's answer is unreadable
        const char* dialog;  // the one-button dialog's text; nullptr: none
        bool login, asked, joined;
    };
    // The limits sit close to the rule: bet 1001 fails with 1000 coins, and bet 1 already needs a
    // login while bet 0 does not. The two local refusals with a scripted success would join if a
    // check were skipped.
    const Case cases[] = {
        {"a full row", 2, 0, true, kJoined, "room_full", false, false, false},
        {"a bet while logged out", 1, 1, false, kJoined, nullptr, true, false, false},
        {"a bet above the coins", 1, 1001, true, kJoined, "You don't have enough coin!", false, false, false},
        {"no bet, logged out", 1, 0, false, kJoined, nullptr, false, true, true},
        {"the host is gone", 1, 10, true, nullptr, "room_not_exist", false, true, false},
        {"the host has no room", 1, 10, true, gone, "room_not_exist", false, true, false},
        {"the host's room is full", 1, 10, true, full, "room_full", false, true, false},
    };
    ScriptHost({});
    HomeSearchWindow* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The host's handler reads these containers while serving requests, so they are
            // changed only under the lock. Clearing `asked` makes each case count from zero.
            std::lock_guard<std::mutex> lock(mutex);
            asked.clear();
            scripted.clear();
            if (c.reply) scripted["/room/join"] = c.reply;
        }
        HttpNetWork::isLogin = c.loggedIn;
        // Set to the host's value first, so the check below shows that the join message changed
        // it, even for a room that is then refused.
        RealPVPGameData::my_index = 1;
        BusRecorder relogin({Msg::Msg_ReLogin});
        // Sends the message directly instead of clicking a row, so each case can offer a room
        // without announcing it first.
        UnsafeMsgCenter::Instance().RunListener(Msg::Msg_JoinRoom, Listed("dev-h", c.count, c.bet));
        EXPECT_EQ(RealPVPGameData::my_index, 2);
        EXPECT_EQ(RealPVPGameData::other_index, 1);
        if (c.dialog) {
            EXPECT_EQ(DialogTexts(UIWindowName::TipsSingleButton),
                      (std::vector<std::string>{c.dialog, "OK"}));
            PressDialog(UIWindowName::TipsSingleButton, "Bg/Button");
        }
        if (c.login) {
            EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton),
                      (std::vector<std::string>{"Lose connection,please login!", "Cancel", "Login"}));
            PressDialog(UIWindowName::TipsDoubleButton, "Bg/rightButton");
            EXPECT_EQ(relogin.Count(Msg::Msg_ReLogin), 1u);
        }
        if (c.joined) {
            ASSERT_TRUE(Settle([] { return Active("myroom"); }));
        } else {
            // For a refusal there is no window to wait for. Letting the network settle first means
            // that a request sent by mistake would be counted below.
            ASSERT_TRUE(FrameDriver::SettleNetwork());
        }
        EXPECT_EQ(Asked("/room/join"), c.asked ? 1u : 0u);
        EXPECT_EQ(Active("myroom"), c.joined);
        EXPECT_EQ(lobby->IsInMyRoom(), c.joined);
        EXPECT_FALSE(Showing(UIWindowName::Waiting));
        if (c.joined) {
            // The joiner leaves once the host agrees.
            {
                // The quit answer is scripted only after the join. Until then this route would
                // give an unreadable reply.
                std::lock_guard<std::mutex> lock(mutex);
                scripted["/room/quit"] = R"({"code":"200","success":"true"})";
            }
            BusRecorder stops({Msg::Msg_StopHeartBeat, Msg::Msg_StopServer});
            // The list returns only after the host's answer to the quit, so it is awaited rather
            // than checked at once.
            Back();
            ASSERT_TRUE(Settle([] { return Active("content"); }));
            EXPECT_EQ(Asked("/room/quit"), 1u);
            EXPECT_FALSE(Active("myroom"));
            EXPECT_FALSE(lobby->IsInMyRoom());
            EXPECT_EQ(stops.Count(Msg::Msg_StopServer), 1u);
        }
    }
}

// ---- Leaving the lobby.

TEST_F(WifiLobbyTest, CloseAndTheBackKeyLeadHomeOnMatchAndTheLobbyGoes) {
    // Both ways out must end the same, so the loop compares only the result: Home and Top entered,
    // and the lobby first hidden and then destroyed.
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "close button");
        ASSERT_NE(OpenLobby(), nullptr);
        if (key) {
            Back();
        } else {
            ASSERT_TRUE(UiDriver::Click(LobbyRoot(), "btnClose"));
        }
        ASSERT_TRUE(Settle([] { return Entered(UIWindowName::Home) && Entered(UIWindowName::Top); }));
        EXPECT_FALSE(Showing(UIWindowName::HomeSearch));
        EXPECT_TRUE(Settle([] { return ui().GetWindow(UIWindowName::HomeSearch) == nullptr; }))
            << "destroyed";
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
    }
}

}  // namespace
}  // namespace game
