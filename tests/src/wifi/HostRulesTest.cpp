/*
 * Plays whole matches against the Wi-Fi host over loopback HTTP and checks both the replies and
 * the state behind them. The fixture starts a real server whose clock and draws it controls,
 * requests go in through Send, and State reads the controller directly, so a test can tell what a
 * phone is told from what the host holds. Time in the rules moves only when a test adds to the
 * fixture's clock, while the settlement moves as frames are pumped. The tests go from filling the
 * room through shots, time-outs and scoring to bad input, load and the stake's settlement. Most
 * build on the helpers that start a match and play a set in shot order.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/text/LocalizationTable.h"
#include "src/data/player/UserData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetMsgHelper.h"
#include "src/net/VerifyCodeCache.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIRoot.h"
#include "src/wifi/host/GameController.h"
#include "src/wifi/host/HttpServer.h"
#include "src/wifi/host/MyHttpServer.h"
#include "src/wifi/host/ServerHandler.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/src/wifi/HostCrowd.h"
#include "tests/src/wifi/HostWire.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/ServerTest.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;

// A second loopback address, so that a request can reach the host from another device's address on
// one machine. The guest uses it too in the test of refused addresses.
constexpr const char* kStranger = "127.0.0.2";

// Two scripted phones on loopback HTTP with the real codec, the host's clock and arena draws in the test's
// hands, and the loopback game server for the settlement.
class HostRulesTest : public testing_support::ServerTest {
protected:
    // The factory has to be in place before Setup, because the controller that the tests read is
    // the one the factory makes.
    void SetUp() override {
        ServerTest::SetUp();
        ASSERT_TRUE(NetMsgHelper::LoadKey());
        HttpNetWork::isLogin = true;
        MyHttpServer::SetRulesFactory([this] {
            WifiPvp::GameController::Options options;
            options.clock = [this] { return now.load(); };
            // The fixed draw makes the arena's four entries predictable; the entry asked for is
            // kept so that a test can see whose arena was used.
            options.drawRounds = [this](int entry) {
                ++roundDraws;
                drawnEntry = entry;
                return std::optional<std::vector<OneRoundState>>({{18, 1}, {20, -2}, {22, 0}, {25, 3}});
            };
            options.drawTarget = [this](int) {
                ++targetDraws;
                return std::optional<TargetData>(TargetData{"Target_Windmill", 12.5f});
            };
            auto handler = std::make_unique<WifiPvp::ServerHandler>(options);
            // The handler's ownership leaves with the return, so this is only a view of it. A
            // restart of the server makes a new handler and moves the pointer to that one.
            rules = handler.get();
            return handler;
        });
        // Port 0 lets the system pick a free port, which is then read back. Tests that restart the
        // server pass that number again, so that Send still reaches it.
        ASSERT_TRUE(MyHttpServer::Instance().Setup("127.0.0.1", 0));
        port = MyHttpServer::Instance().Port();
    }
    void TearDown() override {
        // The host goes first, while the clock and counters that its callbacks reach through the
        // fixture are still there.
        MyHttpServer::Instance().Stop();
        ServerTest::TearDown();
    }

    WifiPvp::GameController& controller() { return *rules->Controller(); }
    // Goes past HTTP, so looking at the state sends no request that could itself move the match
    // on.
    WifiPvp::GameController::Snapshot State() { return controller().Read(); }

    // The decoded reply, or null when none came.
    json Send(const std::string& route, const json& body, const std::string& from = "") {
        return host_wire::PostEncoded(port, route, body.dump(), from).Json();
    }
    // Numbers travel as strings here. The index 7 belongs to no slot, so a host that took it over
    // instead of giving out 1 and 2 would be noticed.
    static json Player(const std::string& id, int bet = 100, int entry = 6) {
        return {{"user_id", id},
                {"user_name", id + "-name"},
                {"facebook_id", "null"},
                {"device_id", id + "-device"},
                {"bow", "104"},
                {"arrow", "203"},
                {"sight", "302"},
                {"head", "0"},
                {"player_index", "7"},
                {"total_coin", "1000"},
                {"bet", std::to_string(bet)},
                {"entry_id", std::to_string(entry)}};
    }
    static json Index(int index) { return {{"player_index", std::to_string(index)}}; }
    // Serves uploads and polls alike: a poll leaves the shot out and sends null for it, and its
    // round and shot name the position asked for.
    static json Shot(int index, int round, int shoot, std::optional<json> shot = std::nullopt) {
        return {
            {"shootData", shot ? *shot : json()}, {"playerIndex", index}, {"round", round}, {"shoot", shoot}};
    }
    static json Hit(int result, float distance = 0.5f) {
        return {{"valid", true}, {"result", result}, {"distance", distance}, {"angle", 90}};
    }
    // What a phone uploads when its own time ran out. The host's own record of a late shot
    // differs: it has the result 0 instead of -1.
    static json TimedOut() { return {{"valid", false}, {"result", -1}, {"distance", -1}, {"angle", -1}}; }
    // Gives "none" for a missing reply as well as for one without a code, so a closed connection
    // can be compared like any other answer.
    static std::string Code(const json& reply) {
        return reply.is_object() ? reply.value("code", "none") : "none";
    }

    // A room with both players in, both ready and the match scene ready on both phones.
    void StartMatch(int bet = 100) {
        // Only the creator's stake is a parameter, since the room takes its bet from him. A failed
        // assertion in this helper or in PlaySet returns from the helper alone; the calling test
        // runs on.
        ASSERT_EQ(Code(Send("/room/create", Player("host-1", bet))), "200");
        ASSERT_EQ(Code(Send("/room/join", Player("guest-2"))), "200");
        for (int i : {1, 2}) ASSERT_EQ(Code(Send("/room/ready", Index(i))), "200");
        for (int i : {1, 2}) ASSERT_EQ(Code(Send("/game/ready", Index(i))), "200");
    }
    // The shooter of each shot in turn uploads it; `shots` in shot order (player 1, 2, 1, 2).
    void PlaySet(int round, const std::vector<json>& shots) {
        for (size_t i = 0; i < shots.size(); ++i) {
            // Odd shots are player 1's and even ones player 2's: the entry at i = 2 is shot 3,
            // again player 1. A shorter list leaves the set open at the next shot.
            const int shoot = static_cast<int>(i) + 1;
            ASSERT_EQ(Code(Send("/game/upload", Shot(shoot % 2 == 1 ? 1 : 2, round, shoot, shots[i]))), "200")
                << "set " << round << " shot " << shoot;
        }
    }

    // The host's clock, which stands still until a test adds to it. It is atomic because the host
    // may read it from another thread than the one that moves it.
    std::atomic<int64_t> now{1000};
    std::atomic<int> roundDraws{0}, targetDraws{0}, drawnEntry{0};
    // Belongs to the running server; it is null until the factory has run.
    WifiPvp::ServerHandler* rules = nullptr;
    int port = 0;
};

// Walks one room through its life: refused join, creation, join, readiness, departure. The order
// matters, as later checks rely on what earlier requests left behind.
TEST_F(HostRulesTest, TheRoomFillsEmptiesAndStartsOnlyWhenBothAreReadyTogether) {
    EXPECT_EQ(Send("/room/join", Player("guest-2")), json({{"code", "1001"}, {"success", "false"}}));
    ASSERT_EQ(Code(Send("/room/create", Player("host-1"))), "200");
    EXPECT_FALSE(Send("/room/ready", Index(1))["data"]["isStart"]) << "alone: does not count";

    // The guest brings another bet and arena, 5 and 9, so the 100 and 6 expected below can only
    // come from the room.
    const json joined = Send("/room/join", Player("guest-2", 5, 9));
    ASSERT_EQ(Code(joined), "200");
    EXPECT_EQ(joined["data"]["player_count"], 2);
    EXPECT_EQ(joined["data"]["other_player"]["user_id"], "host-1");
    EXPECT_EQ(joined["data"]["other_player"]["player_index"], 1) << "the host sets the index";
    EXPECT_EQ(joined["data"]["bet"], 100);
    EXPECT_EQ(State().players[1].playerData.player_index, 2);
    EXPECT_EQ(State().players[1].playerData.entry_id, 6) << "the room's arena";
    // A full room answers 1002, while a room not yet created answered 1001 above.
    EXPECT_EQ(Send("/room/join", Player("third-3")), json({{"code", "1002"}, {"success", "false"}}));
    EXPECT_EQ(Send("/room/info", Index(1))["data"]["other_player"]["user_id"], "guest-2");

    EXPECT_TRUE(Send("/room/quit", Index(1)).is_null()) << "the host leaves by stopping the server";
    // The request was refused as a whole: the host still counts as present.
    EXPECT_EQ(State().playerCount, 2);

    // The ready given alone was cancelled: both ready again, the first reply with both set says so to each.
    EXPECT_FALSE(Send("/room/ready", Index(2))["data"]["isStart"]);
    // Player 1's second ready completes the pair, so this is the first reply to carry the start.
    // Player 2, who was told false a moment ago, learns of it by asking again.
    const json both = Send("/room/ready", Index(1));
    EXPECT_TRUE(both["data"]["isStart"]);
    EXPECT_EQ(both["data"]["targetData"]["name"], "Target_Windmill");
    EXPECT_EQ(both["data"]["oneRoundStates"].size(), 4u);
    EXPECT_EQ(both["data"]["other_player"]["user_id"], "guest-2");
    EXPECT_TRUE(Send("/room/ready", Index(2))["data"]["isStart"]);
    // Four ready requests have been sent by now, and still one draw of each kind was made, for the
    // host's arena 6 and not the guest's 9.
    EXPECT_EQ(roundDraws, 1) << "drawn once per server start";
    EXPECT_EQ(targetDraws, 1);
    EXPECT_EQ(drawnEntry, 6);

    const json quit = Send("/room/quit", Index(2));
    EXPECT_EQ(quit["data"]["player_count"], 1);
    EXPECT_EQ(quit["data"]["bet"], 0);
    EXPECT_EQ(quit["data"]["other_player"]["user_id"], "host-1");
    // One player leaving takes back the readiness of both, so the one who stays cannot start on an
    // old ready.
    const auto left = State();
    EXPECT_FALSE(left.players[0].isRoomReady || left.players[1].isRoomReady);
    EXPECT_TRUE(left.players[1].isIn) << "the leaver keeps his record and flag";
    EXPECT_EQ(left.players[1].playerData.user_id, "guest-2");

    // Emptied so that the searches below see only what these refused requests wrote.
    log.Clear();
    for (const char* route : {"/room/ready", "/game/ready"}) {
        EXPECT_TRUE(Send(route, Index(3)).is_null()) << route;
        EXPECT_TRUE(log.Contains(std::string("房间准备错误，错误的index:") + route + ":index 3"));
    }
    EXPECT_TRUE(Send("/room/info", Index(0)).is_null()) << "no slot 0: a handler failure";
    // The user name and the device id begin with the user id, so this one search covers all three
    // of the host's values.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("host-1"), std::string::npos) << line.text;
}

// Covers what the host takes at a given position: uploads must match it exactly, polls may look a
// little around it, and the shot itself must have possible values.
TEST_F(HostRulesTest, ShotsOutOfStepChangeNothingAndPollsSeeOnlyTheNearShots) {
    StartMatch();
    struct Case {
        int index, round, shoot;
    };
    // The match waits for player 1 at set 1, shot 1. The cases miss that by the wrong player, a
    // later shot, a later set, or by more than one of these.
    for (const Case& c : {Case{2, 1, 1}, Case{1, 1, 2}, Case{1, 2, 1}, Case{2, 1, 3}, Case{1, 1, 3}}) {
        SCOPED_TRACE(testing::Message() << c.index << ":" << c.round << "|" << c.shoot);
        EXPECT_EQ(Code(Send("/game/upload", Shot(c.index, c.round, c.shoot, Hit(9)))), "1004");
        const auto state = State();
        // Set and shot are folded into one number, so 11 means set 1, shot 1.
        EXPECT_EQ(state.currentRound * 10 + state.currentShoot, 11);
        EXPECT_FALSE(state.players[0].score[0][0] || state.players[1].score[0][0]);
    }
    const json accepted = Send("/game/upload", Shot(1, 1, 1, Hit(9)));
    ASSERT_EQ(Code(accepted), "200");
    EXPECT_EQ(accepted["data"]["currentShoot"], 1) << "the uploaded shot's position";
    // The score table counts a player's own shots: shots 1 and 3 of player 1 go to places 0 and 1,
    // and shot 2 is place 0 of player 2.
    EXPECT_EQ(accepted["data"]["self"]["score"][0][0]["result"], 9);
    EXPECT_TRUE(accepted["data"]["otherPlayer"]["score"][0][0].is_null());
    EXPECT_EQ(State().currentShoot, 2);

    // Player 1 waits for shot 2: shots 1 to 3 are near, 4 and the next set are not.
    struct Poll {
        int round, shoot;
        const char* code;
    };
    // 201 means the shot is not there yet and the phone may ask again; 1004 means the position is
    // out of reach.
    for (const Poll& p : {Poll{1, 2, "201"}, Poll{1, 3, "201"}, Poll{1, 4, "1004"}, Poll{2, 1, "1004"}}) {
        SCOPED_TRACE(testing::Message() << p.round << "|" << p.shoot);
        const json reply = Send("/game/getPlayerData", Shot(1, p.round, p.shoot));
        EXPECT_EQ(Code(reply), p.code);
        // Refused polls carry the host's position too, so a phone that is out of step can find its
        // way back.
        EXPECT_EQ(reply["data"]["currentShoot"], 2) << "the host's position";
    }
    ASSERT_EQ(Code(Send("/game/upload", Shot(2, 1, 2, Hit(7)))), "200");
    EXPECT_EQ(Send("/game/getPlayerData", Shot(1, 1, 2))["data"]["otherPlayer"]["score"][0][0]["result"], 7);

    // Another phone's input is taken only within what a shot can be.
    for (const json& bad : {Hit(12), Hit(-2), json({{"valid", true}, {"result", 5}, {"distance", "nan"}})}) {
        EXPECT_TRUE(Send("/game/upload", Shot(1, 1, 3, bad)).is_null()) << bad.dump();
    }
    EXPECT_TRUE(Send("/game/upload", Shot(1, 1, 3)).is_null()) << "an upload without its shot";
    // Still 3: none of the refused uploads used up the shot.
    EXPECT_EQ(State().currentShoot, 3);
}

// Follows the clock through one set. In the numbers used here, 29 after the last start is in time
// and 31 is late.
TEST_F(HostRulesTest, TheShotClockVoidsALateShotAndRestartsWhenThePositionMovesOn) {
    StartMatch();
    // The clock has run since the match began, so even the first shot can be late.
    now += 31;
    const json late = Send("/game/upload", Shot(1, 1, 1, Hit(9)));
    EXPECT_EQ(Code(late), "1003");
    // The late hit of 9 is not kept; an invalid shot with the result 0 takes its place.
    EXPECT_EQ(late["data"]["self"]["score"][0][0],
              json({{"valid", false}, {"result", 0}, {"distance", -1}, {"angle", -1}}));
    EXPECT_EQ(State().currentShoot, 1) << "the position is kept";

    // The late upload voided the shot but left the position, and it is the opponent's poll that
    // moves the match on and starts the clock for shot 2.
    const json charged = Send("/game/getPlayerData", Shot(2, 1, 1));
    EXPECT_EQ(Code(charged), "1006");
    EXPECT_EQ(charged["data"]["currentShoot"], 2) << "the new position";
    // 51 have passed since the match began but only 20 since that poll, so the shot counts only if
    // the clock was started anew.
    now += 20;
    EXPECT_EQ(Code(Send("/game/upload", Shot(2, 1, 2, Hit(8)))), "200") << "the clock restarted";
    EXPECT_EQ(Code(Send("/game/getPlayerData", Shot(1, 1, 2))), "200");

    now += 29;
    ASSERT_EQ(Code(Send("/game/upload", Shot(1, 1, 3, Hit(10)))), "200");
    // It is now 32 since shot 2 was fetched, more than a shot is allowed, yet shot 3 came in at 29
    // and must not be voided afterwards.
    now += 3;
    const json kept = Send("/game/getPlayerData", Shot(2, 1, 3));
    EXPECT_EQ(Code(kept), "200") << "a late poll for a shot already there gets it";
    EXPECT_EQ(kept["data"]["otherPlayer"]["score"][0][1]["result"], 10);
    // 40 after shot 3 was first fetched, the time for shot 4 is over. Had the repeated poll
    // started the clock again, player 1's poll for shot 4 below would get 201 instead of 1006.
    now += 40;
    EXPECT_EQ(Code(Send("/game/getPlayerData", Shot(2, 1, 3))), "200") << "asked again: no new start";
    // A player cannot run out his own time by polling: only the opponent's poll charges him.
    EXPECT_EQ(Code(Send("/game/getPlayerData", Shot(2, 1, 4))), "201") << "his own shot is due: no charge";
    EXPECT_EQ(State().currentShoot, 4);
    EXPECT_EQ(Code(Send("/game/getPlayerData", Shot(1, 1, 4))), "1006");
    // Shot 4 closes the set even as a time-out, so the match stands at set 2, shot 1.
    EXPECT_EQ(State().currentRound, 2);
}

// Plays complete matches from a table and compares winner, points and position at the end, then
// checks an end brought about by a time-out.
TEST_F(HostRulesTest, SetsAndTheShootOffDecideTheMatch) {
    // Shots alternate, so player 1 has the first and third: 10 + 10 = 20 against 1 + 1 = 2, and
    // the set is his. In the next list the sums are swapped.
    const std::vector<json> p1Set = {Hit(10), Hit(1), Hit(10), Hit(1)};
    const std::vector<json> p2Set = {Hit(1), Hit(10), Hit(1), Hit(10)};
    // Both sums are 10, and a level set gives each player a point.
    const std::vector<json> level = {Hit(5), Hit(5), Hit(5), Hit(5)};
    // Player 1 scores -1 + 1, counted as 0 + 1: level with player 2's 1 + 0.
    const std::vector<json> missLevel = {Hit(-1), Hit(1), Hit(1), Hit(0)};
    struct Case {
        const char* name;
        std::vector<std::vector<json>> sets;
        std::vector<json> shootOff;  // empty: none
        // A winner of 0 means the match is still open. A winner of 2 with a loser of 0 is how a
        // level match ends.
        int winner, loser, round, shoot, points1, points2;
    };
    // After two sets a lead of 2-0 cannot be caught with one set left, but 2-1 can still become
    // 2-2 and goes on. Three level sets give 3-3 and lead to round 4, the shoot-off, with one shot
    // each. There the distance decides: both arrows score 0, and 0.12 beats 0.30.
    const std::vector<Case> cases = {
        {"2-0 ends after set 2", {p1Set, p1Set}, {}, 1, 2, 3, 1, 2, 0},
        {"1-1 goes on", {p1Set, p2Set}, {}, 0, 0, 3, 1, 1, 1},
        {"2-1 goes on", {p1Set, level}, {}, 0, 0, 3, 1, 2, 1},
        {"a miss counts 0", {missLevel, level}, {}, 0, 0, 3, 1, 2, 2},
        {"3-2 ends after set 3", {level, level, p2Set}, {}, 2, 1, 4, 1, 2, 3},
        {"3-3 goes to the shoot-off", {level, level, level}, {}, 0, 0, 4, 1, 3, 3},
        {"the nearer arrow wins", {level, level, level}, {Hit(0, 0.30f), Hit(0, 0.12f)}, 2, 1, 4, 3, 3, 4},
        {"a time-out loses", {level, level, level}, {Hit(1, 0.30f), TimedOut()}, 1, 2, 4, 3, 4, 3},
        {"two time-outs are level", {level, level, level}, {TimedOut(), TimedOut()}, 2, 0, 4, 3, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh server gives the case an empty room and no points; the port stays the same
        // because Send keeps using it.
        MyHttpServer::Instance().Stop();
        ASSERT_TRUE(MyHttpServer::Instance().Setup("127.0.0.1", port));
        StartMatch();
        for (size_t set = 0; set < c.sets.size(); ++set) PlaySet(static_cast<int>(set) + 1, c.sets[set]);
        if (!c.shootOff.empty()) PlaySet(4, c.shootOff);
        const auto state = State();
        EXPECT_EQ(state.winner, c.winner);
        EXPECT_EQ(state.loser, c.loser);
        EXPECT_EQ(state.currentRound, c.round);
        EXPECT_EQ(state.currentShoot, c.shoot);
        EXPECT_EQ(state.players[0].bigScore, c.points1);
        EXPECT_EQ(state.players[1].bigScore, c.points2);
        // The flag has to follow the winner, also in the level match, where there is no loser.
        EXPECT_EQ(state.players[0].isGameOver, c.winner != 0);
        if (c.winner != 0 && c.loser == 0) {
            EXPECT_TRUE(state.uploaded) << "level: nothing to settle";
        }
    }

    // A poll's time-out that ends the match leaves the position where it was.
    MyHttpServer::Instance().Stop();
    ASSERT_TRUE(MyHttpServer::Instance().Setup("127.0.0.1", port));
    StartMatch();
    PlaySet(1, p1Set);
    // Player 1 leads by one set and has 20 in this one; player 2 has 1 and still owes shot 4.
    PlaySet(2, {Hit(10), Hit(1), Hit(10)});
    now += 31;
    // The missing shot is charged as a time-out, so the set ends 20 to 1 and the match 2-0.
    EXPECT_EQ(Code(Send("/game/getPlayerData", Shot(1, 2, 4))), "1006");
    EXPECT_EQ(State().winner, 1);
    // 24 is set 2, shot 4. An upload that ends the match moves on to 3|1 instead, as the first
    // case of the table shows.
    EXPECT_EQ(State().currentRound * 10 + State().currentShoot, 24);
    EXPECT_EQ(Code(Send("/game/upload", Shot(1, 3, 1, Hit(9)))), "1004")
        << "a match that is over takes no shot";
}

// Uses player 1's heartbeats both to collect what player 2 sent and to trigger the check for a
// silent opponent.
TEST_F(HostRulesTest, HeartbeatsHandOverEmojiOneByOneAndDropASilentPlayer) {
    StartMatch();
    for (int emoji : {3, 5, -1})
        EXPECT_EQ(Code(Send("/game/emoji", {{"player_index", "2"}, {"emoji", std::to_string(emoji)}})),
                  "200");
    // This is also player 2's only heartbeat, so his silence is counted from here.
    EXPECT_EQ(Send("/room/heartbeat", Index(2))["data"]["emoji"], -1) << "never to its sender";
    const json first = Send("/room/heartbeat", Index(1));
    // The whole object is compared, so a field added to or missing from the reply fails the test.
    EXPECT_EQ(first["data"], json({{"playerIndex", 1}, {"playerCount", 2}, {"emoji", 3}, {"bet", 100}}));
    EXPECT_EQ(Send("/room/heartbeat", Index(1))["data"]["emoji"], 5);
    EXPECT_EQ(Send("/room/heartbeat", Index(1))["data"]["emoji"], -1) << "-1 is none";

    // 4 of silence is still allowed. The next reply, at 5, reports the count from before its own
    // check, so its 2 confirms that nobody was dropped at 4.
    now += 4;
    EXPECT_EQ(Send("/room/heartbeat", Index(1))["data"]["playerCount"], 2);
    now += 1;
    EXPECT_EQ(Send("/room/heartbeat", Index(1))["data"]["playerCount"], 2) << "the count on arrival";
    // Only the state shows the drop at this point. The record stays, while the flags for being in
    // and being ready are cleared.
    const auto dropped = State();
    EXPECT_EQ(dropped.playerCount, 1);
    EXPECT_FALSE(dropped.players[1].isIn || dropped.players[1].isRoomReady);
    EXPECT_EQ(dropped.players[1].playerData.user_id, "guest-2");

    // A new guest takes the slot afresh; one who never sent a heartbeat is never dropped.
    ASSERT_EQ(Code(Send("/room/join", Player("guest-4"))), "200");
    // 65 have now passed since guest-2's last heartbeat. Had the new guest taken over that time,
    // he would be dropped here.
    now += 60;
    Send("/room/heartbeat", Index(1));
    EXPECT_EQ(State().playerCount, 2);
}

// Checks that a player's requests count only from the address he came in with, and that the stake
// is fixed once a guest has joined.
TEST_F(HostRulesTest, StrangersAndTheSettledStakeAreRefusedAndThePhonesStillServed) {
    log.Clear();
    EXPECT_TRUE(Send("/room/create", Player("thief-9"), kStranger).is_null()) << "only the host creates";
    EXPECT_EQ(State().playerCount, 0);
    ASSERT_EQ(Code(Send("/room/create", Player("host-1"))), "200");
    // Shows that the stake can be changed while the host is alone, so the refusal after the join
    // below is due to the guest.
    EXPECT_EQ(Code(Send("/game/changeBet", {{"player_index", "1"}, {"bet", "300"}})), "200");
    EXPECT_EQ(State().bet, 300);
    ASSERT_EQ(Code(Send("/room/join", Player("guest-2"), kStranger)), "200")
        << "a guest comes from elsewhere";
    EXPECT_TRUE(Send("/game/changeBet", {{"player_index", "1"}, {"bet", "5"}}).is_null())
        << "not after a join";
    EXPECT_EQ(State().bet, 300);
    for (int index : {1, 2}) {
        // The two addresses are swapped on purpose: each player is asked for from the other's, so
        // belonging to the room is not enough to speak for the other one.
        const std::string from = index == 1 ? kStranger : "";
        SCOPED_TRACE(index);
        EXPECT_TRUE(Send("/room/ready", Index(index), from).is_null());
        EXPECT_TRUE(Send("/room/quit", Index(index), from).is_null());
        EXPECT_TRUE(Send("/room/heartbeat", Index(index), from).is_null());
        EXPECT_TRUE(Send("/game/upload", Shot(index, 1, index, Hit(9)), from).is_null());
        EXPECT_TRUE(Send("/game/isFinished", Index(index), from).is_null());
    }
    const auto state = State();
    EXPECT_EQ(state.playerCount, 2);
    // Each trace a request above could have left is looked at: readiness, presence and the
    // position.
    EXPECT_FALSE(state.players[0].isRoomReady || state.players[1].isRoomReady);
    EXPECT_EQ(state.currentShoot, 1);
    EXPECT_TRUE(log.Contains("from an address that is not his"));
    // The same requests go through once they come from the right addresses.
    EXPECT_EQ(Code(Send("/room/ready", Index(1))), "200") << "the phones are still served";
    EXPECT_EQ(Code(Send("/room/ready", Index(2), kStranger)), "200");
}

// Sixteen devices whose connections send a byte a second, and two hundred clients asking to join the full
// room as fast as they are answered, take no room from the players: every heartbeat of both is answered.
TEST_F(HostRulesTest, SlowConnectionsAndACrowdNeverStarveThePlayersHeartbeats) {
    // An address of his own for the guest, so neither player shares one with the devices or the
    // strangers made below.
    constexpr const char* kGuest = "127.0.0.3";
    ASSERT_EQ(Code(Send("/room/create", Player("host-1"))), "200");
    ASSERT_EQ(Code(Send("/room/join", Player("guest-2"), kGuest)), "200");
    // Sixteen devices hold one slow connection each, while the 200 clients share 50 addresses,
    // four to each.
    std::vector<std::string> devices, strangers;
    for (int i = 1; i <= 16; ++i) devices.push_back("127.0.2." + std::to_string(i));
    for (int i = 1; i <= 50; ++i) strangers.push_back("127.0.1." + std::to_string(i));
    net_testing::HalfOpenCrowd slow(port, 16, devices, std::chrono::seconds(1));
    // The body is encoded once and sent by all clients. A refusal with 1002 counts as correct,
    // since it shows that the rules answered and not just the server.
    host_wire::Crowd crowd(
        port, 200, strangers, "/room/join",
        "data=" + NetMsgHelper::EncodeBody(Player("stranger").dump(), true),
        [](const host_wire::Exchange& exchange) { return Code(exchange.Json()) == "1002"; });
    // Measuring starts only under full load. The 200 exchanges are a total and need not include
    // one from each client.
    ASSERT_TRUE(
        FrameDriver::PumpUntil([&] { return slow.Opened() >= 16 && crowd.Exchanges() >= 200; }, 60000));

    // Five times the heartbeat's pace, for longer than the slow ones take to be dropped and come again.
    std::vector<std::string> missed;
    // Twenty rounds with a pause of 200 ms each last at least four seconds.
    for (int round = 0; round < 20; ++round) {
        for (const auto& [index, from] : {std::pair<int, std::string>{1, ""}, {2, kGuest}}) {
            const host_wire::Exchange beat =
                host_wire::PostEncoded(port, "/room/heartbeat", Index(index).dump(), from);
            if (Code(beat.Json()) != "200")
                missed.push_back("player " + std::to_string(index) + " in round " + std::to_string(round) +
                                 ": status " + std::to_string(beat.Status()));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const host_wire::Crowd::Tally tally = crowd.Stop();
    // The message is built only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(missed.empty()) << missed.size() << " heartbeats missed, the first " << missed.front();
    EXPECT_GT(tally.correct, 0u) << "the crowd was served too";
    EXPECT_GT(slow.Dropped(), 0u) << "a connection without its head is dropped";
    // The rules' clock stands still in this test, so nobody can be dropped for silence, and the 2
    // also shows that no stranger got in.
    EXPECT_EQ(State().playerCount, 2);
}

// Bad input from any phone: numbers out of every range, the wrong method, values the other phone cannot
// show. Each is answered as its route says, or closed unanswered as a request the host cannot read; none
// changes the match, and the phones are served on.
TEST_F(HostRulesTest, BadInputIsAnsweredAsItsRouteSaysOrClosedUnansweredAndChangesNothing) {
    ASSERT_EQ(Code(Send("/room/create", Player("host-1"))), "200");
    struct Case {
        const char* name;
        const char* method;
        const char* route;
        json body;
        const char* code;  // "none": closed without a reply
    };
    constexpr int kMax = 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
    // be written as a plain int literal with a minus.
    constexpr int kMin = -kMax - 1;
    // Has to run before the guest joins: afterwards a change of the stake is refused anyway, and
    // the check for a negative bet would not be seen.
    const Case alone[] = {
        {"a bet below 0", "POST", "/game/changeBet", {{"player_index", "1"}, {"bet", "-5"}}, "none"},
    };
    // Send can only post, so this builds the same kind of encoded body for a method of the case's
    // choice.
    const auto ask = [this](const Case& c) {
        return host_wire::Request(c.method, port, c.route,
                                  "data=" + NetMsgHelper::EncodeBody(c.body.dump(), true));
    };
    for (const Case& c : alone) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Code(ask(c).Json()), c.code);
    }
    EXPECT_EQ(State().bet, 100);
    // The room already exists, so the rest of StartMatch's steps are made by hand.
    ASSERT_EQ(Code(Send("/room/join", Player("guest-2"))), "200");
    for (int i : {1, 2}) ASSERT_EQ(Code(Send("/room/ready", Index(i))), "200");
    for (int i : {1, 2}) ASSERT_EQ(Code(Send("/game/ready", Index(i))), "200");
    // One stored shot moves the position to 1|2 and fills a place in the table, so the comparisons
    // below have something to lose.
    ASSERT_EQ(Code(Send("/game/upload", Shot(1, 1, 1, Hit(9)))), "200");
    const auto before = State();
    // The extreme sets and shots must be refused without arithmetic going wrong: a position
    // counted as (set - 1) * 4 + shot would not fit 32 bits for 2147483647. The index 2147483648
    // is one more than an int holds. Emoji end at 7, so 8 is the first refused, and -5 lies below
    // the -1 that stands for none.
    const Case cases[] = {
        {"a poll for set 2147483647", "POST", "/game/getPlayerData", Shot(1, kMax, 2), "1004"},
        {"a poll for set -2147483648", "POST", "/game/getPlayerData", Shot(2, kMin, 2), "1004"},
        {"a poll for shot 2147483647", "POST", "/game/getPlayerData", Shot(1, 1, kMax), "1004"},
        {"a poll for shot -2147483648", "POST", "/game/getPlayerData", Shot(1, 4, kMin), "1004"},
        {"an upload at both ends", "POST", "/game/upload", Shot(2, kMax, kMin, Hit(9)), "1004"},
        {"an index past 32 bits", "POST", "/room/heartbeat", {{"player_index", "2147483648"}}, "none"},
        {"the lowest index", "POST", "/room/heartbeat", {{"player_index", std::to_string(kMin)}}, "none"},
        {"a GET with a good body", "GET", "/room/heartbeat", Index(1), "none"},
        {"a GET of a poll", "GET", "/game/getPlayerData", Shot(2, 1, 2), "none"},
        {"emoji 99", "POST", "/game/emoji", {{"player_index", "2"}, {"emoji", "99"}}, "none"},
        {"emoji -5", "POST", "/game/emoji", {{"player_index", "2"}, {"emoji", "-5"}}, "none"},
        {"emoji 8", "POST", "/game/emoji", {{"player_index", "1"}, {"emoji", "8"}}, "none"},
        {"the guest's bet", "POST", "/game/changeBet", {{"player_index", "2"}, {"bet", "1000"}}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const host_wire::Exchange exchange = ask(c);
        // Holds for the refused polls with their 1004 as well as for the requests that get no
        // reply.
        EXPECT_TRUE(exchange.closed) << "closed at once, never held";
        EXPECT_EQ(Code(exchange.Json()), c.code);
        const auto state = State();
        EXPECT_EQ(state.currentRound * 10 + state.currentShoot,
                  before.currentRound * 10 + before.currentShoot);
        EXPECT_EQ(state.players[0].score, before.players[0].score);
        EXPECT_EQ(state.players[1].score, before.players[1].score);
        EXPECT_EQ(state.bet, 100);
    }
    // Player 1's heartbeat is where player 2's 99 or -5 would come out.
    const json beat = Send("/room/heartbeat", Index(1));
    EXPECT_EQ(beat["data"]["emoji"], -1) << "no emoji out of range was queued";
    EXPECT_EQ(beat["data"]["playerCount"], 2);
    EXPECT_EQ(Code(Send("/game/emoji", {{"player_index", "2"}, {"emoji", "7"}})), "200");
    EXPECT_EQ(Send("/room/heartbeat", Index(1))["data"]["emoji"], 7) << "the last emoji still travels";
    // Shot 2 is still due after all the refusals, and its owner can make it.
    EXPECT_EQ(Code(Send("/game/upload", Shot(2, 1, 2, Hit(8)))), "200") << "the match goes on";
}

// The settlement on the loopback game server, driven by frames of the main thread.
class SettlementTest : public HostRulesTest {
protected:
    // The base starts the host first; then come the UI root for the question window, the component
    // on the main thread and the codes that uploads use up.
    void SetUp() override {
        HostRulesTest::SetUp();
        UIRoot::Create();
        engine::GameObject::Create("HttpServer")->AddComponent<HttpServer>();
        // Makes this phone the host's own, the same id with which StartMatch creates the room.
        UserData::GetInstance().user_id = "host-1";
        VerifyCodeCache* cache = VerifyCodeCache::GetInstance();
        ASSERT_NE(cache, nullptr);
        cache->AddNewCode("code-1");
        cache->AddNewCode("code-2");
        cache->AddNewCode("code-3");
        auto& table = engine::LocalizationTable::Instance();
        table.AddLanguage("English", "en");
        // Each term is translated to itself, so button texts can be compared with the terms.
        for (const char* term : {"Retry", "Cancel"}) table.SetTranslation(term, "English", term);
        table.SetCurrentLanguage("English");
    }
    // Player 1 wins 2-0.
    void PlayToWin() {
        // Player 1 has 20 against 2 in both sets, which ends the match without a third.
        PlaySet(1, {Hit(10), Hit(1), Hit(10), Hit(1)});
        PlaySet(2, {Hit(10), Hit(1), Hit(10), Hit(1)});
    }
    void Win(int bet = 100) {
        StartMatch(bet);
        PlayToWin();
    }
    bool Finished(int index) {
        // A missing reply or one without data counts as not finished, so this can be asked over
        // and over as a wait condition.
        const json reply = Send("/game/isFinished", Index(index));
        return reply.contains("data") && reply["data"].value("isFinished", false);
    }
    std::vector<FakeGameServer::Request> Uploads() { return server.RequestsTo("upload/wifpvp/coin"); }
    // The caller chooses the order of the two entries, so a test can put either player first.
    static json Balances(const char* first, int64_t a, const char* second, int64_t b) {
        return {{"list",
                 {{{"user_id", first}, {"current_coin", a}}, {{"user_id", second}, {"current_coin", b}}}}};
    }
};

// Offline play and a stake of 0 both end without the game server: the match counts as finished
// once the last shot is in, with no frame pumped before.
TEST_F(SettlementTest, NothingToSettleFinishesAtOnce) {
    struct Case {
        const char* name;
        bool login;
        int bet;
        const char* logged;
    };
    for (const Case& c : {Case{"offline", false, 100, "离线模式"}, Case{"no stake", true, 0, "赌注是0"}}) {
        SCOPED_TRACE(c.name);
        MyHttpServer::Instance().Stop();
        ASSERT_TRUE(MyHttpServer::Instance().Setup("127.0.0.1", port));
        // Set before the match is played, since the end of the match decides whether there is
        // anything to settle. SetUp turns it on again for the next test.
        HttpNetWork::isLogin = c.login;
        log.Clear();
        StartMatch(c.bet);
        EXPECT_FALSE(Finished(1)) << "not before the end";
        PlayToWin();
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(Finished(1));
        // Frames run for a while to give an unwanted upload the chance to appear.
        FrameDriver::RunFor(2.0f);
        EXPECT_TRUE(Uploads().empty());
    }
}

TEST_F(SettlementTest, TheGameServersBalancesReachBothPhones) {
    // The loser comes first in the list, so the balances reach the right phones only if they are
    // matched by user id and not by place.
    server.SetReply("upload/wifpvp/coin",
                    FakeGameServer::Reply::Ok(Balances("guest-2", 900, "host-1", 1100)));
    Win();
    EXPECT_FALSE(Finished(1)) << "until the game server has answered";
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Finished(1); }, 5000));
    ASSERT_EQ(Uploads().size(), 1u);
    // Ids, stake and code are checked in the request itself; the winner has to be player 1, who
    // won 2-0.
    const FakeGameServer::Request upload = Uploads()[0];
    EXPECT_EQ(upload.Field("winner_id"), "host-1") << upload.body;
    EXPECT_EQ(upload.Field("lose_id"), "guest-2");
    EXPECT_EQ(upload.Field("bet"), "100");
    EXPECT_EQ(upload.Field("code"), "code-1");
    // Both started with 1000, so 1100 and 900 can only be the game server's figures.
    EXPECT_EQ(Send("/game/isFinished", Index(1))["data"]["player"]["total_coin"], 1100);
    EXPECT_EQ(Send("/game/isFinished", Index(2))["data"]["player"]["total_coin"], 900);
}

// Takes one settlement through both kinds of failure: the first upload gets a 500 and is repeated
// without asking, and the second is refused with 1008, which brings up the question.
TEST_F(SettlementTest, ARefusalAsksAndATransportFailureRetriesWithTheSameCode) {
    // The queued reply answers the first upload; the standing one set next answers those after it.
    server.QueueReplies("upload/wifpvp/coin", {FakeGameServer::Reply::Status(500)});
    server.SetReply("upload/wifpvp/coin",
                    FakeGameServer::Reply::Json(R"({"code":"1008","success":"false"})"));
    Win();
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return !Uploads().empty(); }, 5000));
    FrameDriver::RunFor(0.5f);
    EXPECT_EQ(Uploads().size(), 1u) << "the repeat waits a second";
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Uploads().size() == 2; }, 5000));
    EXPECT_EQ(Uploads()[1].Field("code"), Uploads()[0].Field("code")) << "the same code";

    UIManager& ui = *UIManager::Instance();
    ASSERT_TRUE(
        FrameDriver::PumpUntil([&] { return ui.IsWindowInShowing(UIWindowName::TipsDoubleButton); }, 5000));
    FrameDriver::RunFor(0.5f);
    engine::GameObject* tips = ui.GetWindow(UIWindowName::TipsDoubleButton)->GetGameObject();
    EXPECT_EQ(testing_support::UiDriver::ReadText(tips, "Bg/leftButton/leftButtonTxt"), "Cancel");
    EXPECT_EQ(testing_support::UiDriver::ReadText(tips, "Bg/rightButton/rightButtonTxt"), "Retry");
    // An open question keeps the match unfinished, so the phones go on waiting.
    EXPECT_FALSE(Finished(1));

    // The reply is changed before the click, so that the upload started by Retry meets the new
    // one.
    server.SetReply("upload/wifpvp/coin",
                    FakeGameServer::Reply::Ok(Balances("host-1", 1100, "guest-2", 900)));
    ASSERT_TRUE(testing_support::UiDriver::Click(tips, "Bg/rightButton"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Finished(2); }, 5000));
    // The failed one, the refused one and the one after Retry; a further repeat would show up
    // here.
    ASSERT_EQ(Uploads().size(), 3u);
    EXPECT_NE(Uploads()[2].Field("code"), Uploads()[1].Field("code")) << "a fresh code";
    EXPECT_EQ(Send("/game/isFinished", Index(2))["data"]["player"]["total_coin"], 900);
}

// Has two parts on two servers: giving up after a refusal, and stopping the server while repeats
// are still going on.
TEST_F(SettlementTest, CancelFinishesUnsettledAndNothingRunsAfterAStop) {
    server.SetReply("upload/wifpvp/coin",
                    FakeGameServer::Reply::Json(R"({"code":"1008","success":"false"})"));
    Win();
    UIManager& ui = *UIManager::Instance();
    ASSERT_TRUE(
        FrameDriver::PumpUntil([&] { return ui.IsWindowInShowing(UIWindowName::TipsDoubleButton); }, 5000));
    FrameDriver::RunFor(0.5f);
    ASSERT_TRUE(testing_support::UiDriver::Click(
        ui.GetWindow(UIWindowName::TipsDoubleButton)->GetGameObject(), "Bg/leftButton"));
    // Cancel ends the waiting without a settlement, so the phones get the balance they brought.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Finished(1); }, 5000));
    EXPECT_EQ(Send("/game/isFinished", Index(1))["data"]["player"]["total_coin"], 1000) << "the old balance";

    // A transport failure after which the server stops is never repeated.
    MyHttpServer::Instance().Stop();
    ASSERT_TRUE(MyHttpServer::Instance().Setup("127.0.0.1", port));
    server.SetReply("upload/wifpvp/coin", FakeGameServer::Reply::Status(500));
    Win();
    // The refused upload of the first match is still in the count, so 3 means that the second
    // match has sent its upload and repeated it at least once.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Uploads().size() >= 3; }, 5000));
    // The stop comes as a message this time and not as a direct call.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_StopServer);
    // Counted after the stop, so an upload that was already out does not matter.
    const size_t before = Uploads().size();
    // A repeat waits one second, so three seconds are enough for a leftover one to show.
    FrameDriver::RunFor(3.0f);
    EXPECT_EQ(Uploads().size(), before);
}

// Two phones poll and beat their hearts while shots go in and the main thread settles: every reply shows
// one whole state, its position, both shot tables and set points agreeing.
TEST_F(SettlementTest, RepliesNeverShowAHalfMadeChange) {
    server.SetReply("upload/wifpvp/coin",
                    FakeGameServer::Reply::Ok(Balances("host-1", 1100, "guest-2", 900)));
    // The match is running before the watchers start, so their polls meet two players and a
    // position.
    StartMatch();
    std::atomic<bool> done{false};
    // Torn counts replies that contradict themselves. Seen counts the ones judged at all, because
    // without any the test would pass without having checked a thing.
    std::atomic<int> torn{0}, seen{0};
    auto watch = [&](int index) {
        while (!done) {
            // The position asked for stays 1|1 throughout; whatever code comes back, the state in
            // the reply is what is judged.
            const json reply = Send("/game/getPlayerData", Shot(index, 1, 1));
            Send("/room/heartbeat", Index(index));
            // A reply without data says nothing about the state and is not counted as seen.
            if (!reply.is_object() || !reply.contains("data")) continue;
            const json& data = reply["data"];
            // Shots stored so far: the position's count of shots before it.
            int shots = 0;
            for (const char* who : {"self", "otherPlayer"}) {
                for (const json& set : data[who]["score"])
                    for (const json& slot : set) shots += slot.is_null() ? 0 : 1;
            }
            const int round = data["currentRound"], shoot = data["currentShoot"];
            // At position 2|3 this gives 1 * 4 + 3 - 1 = 6 shots, and at 3|1, where the match
            // ends, 8.
            const int expected = std::min(round - 1, 3) * 4 + shoot - 1;
            // Both sets go to player 1 alone, so each finished set adds exactly one point. A level
            // set would add two and break this count.
            const int points =
                data["self"]["bigScore"].get<int>() + data["otherPlayer"]["bigScore"].get<int>();
            if (shots != expected || points != std::min(round - 1, 3)) ++torn;
            ++seen;
        }
    };
    // The threads use this function's locals by reference and must be joined before it returns.
    // PlaySet's assertions leave only PlaySet, so the joins below are reached even when a shot is
    // refused.
    std::thread one(watch, 1), two(watch, 2);
    PlaySet(1, {Hit(10), Hit(1), Hit(10), Hit(1)});
    PlaySet(2, {Hit(10), Hit(1), Hit(10), Hit(1)});
    // The result is not asserted here, because returning early would leave the threads running;
    // the last line of the test checks it after the joins.
    FrameDriver::PumpUntil([&] { return Finished(1); }, 5000);
    done = true;
    one.join();
    two.join();
    EXPECT_GT(seen, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_TRUE(Finished(1));
}

}  // namespace
}  // namespace game
