#include <gtest/gtest.h>
#include <signal.h>

#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "server/PlayerStore.h"
#include "server/Sqlite.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/server/PlayPath.h"
#include "tests/server/ServerProcess.h"
#include "tests/server/TwoGames.h"

namespace server_test {
namespace {

// Two phones on one machine: each game process hears room announcements on a port of its own and announces
// to both; the room's match server listens on one host port, which only the creator serves. Both play
// against one local game server keeping its players in a file the test reads afterwards.
class WifiPhonesTest : public TwoGamesTest {
protected:
    static constexpr int kHost = 0;
    static constexpr int kJoiner = 1;
    static constexpr int kBet = 300;
    static constexpr int kNoTurn = 0;  // a phone that shoots none of its turns

    void SetUp() override {
        TwoGamesTest::SetUp();
        hostPort_ = net_testing::ClosedPort();
        for (int& port : receive_) port = net_testing::ClosedPort();
        database_ = scratch_ + "/players.sqlite3";
        std::string error;
        ASSERT_TRUE(server_.Start({"--db", database_}, error)) << error;
    }
    void TearDown() override {
        for (ChildProcess& phone : phones_) phone.Stop(SIGTERM);
        EXPECT_EQ(server_.Stop(SIGTERM), 0) << server_.Output();
        window_.Close();
        TwoGamesTest::TearDown();
    }

    json Phone(int phone) const {
        json announce = json::array();
        for (int port : receive_) announce.push_back({{"address", "127.0.0.1"}, {"port", port}});
        return {{"server_base_address", server_.BaseAddress()},
                {"wifi",
                 {{"address", "127.0.0.1"},
                  {"host_port", hostPort_},
                  {"receive_port", receive_[phone]},
                  {"announce", announce},
                  {"reachability", "online"},
                  {"local_network", "yes"}}}};
    }

    // Through the first start to the Wi-Fi lobby from the home panel's button; then `rest`. The first start
    // runs at full speed; from the lobby on, both phones run in real time, as the match's clocks need.
    static json Scenario(int index, int off, const json& rest, int shots = 0) {
        json steps = ToHome(index, off, shots);
        steps.push_back({{"frames", "real"}});
        steps.push_back({{"click", "wifiBtn"}, {"timeout", 30}});
        for (const json& step : rest) steps.push_back(step);
        return {{"frames", {{"fixed_step", 1.0 / 30}}}, {"steps", steps}};
    }
    // The host's way into its own room with a bet of `bet` coins.
    static json CreateRoom(int bet = 0) {
        return json::array({
            {{"click", "content/btnCreate"}, {"timeout", 20}},
            {{"type", "betWindow/SetBet"}, {"text", std::to_string(bet)}, {"timeout", 20}},
            {{"click", "betWindow/btnSure"}, {"timeout", 20}},
            {{"wait_window", "myroom"}, {"timeout", 20}},
        });
    }
    static json JoinRoom() {
        return json::array({
            {{"click", "btnJoin"}, {"timeout", 60}},
            {{"wait_window", "myroom"}, {"timeout", 20}},
        });
    }

    // Headless, or each phone in a window of its own once window_ is open.
    void Launch2(const json& host, const json& joiner, int seconds) {
        Launch(phones_[kHost], "host", Phone(kHost), host, seconds, window_.Pictures("host"));
        Launch(phones_[kJoiner], "joiner", Phone(kJoiner), joiner, seconds, window_.Pictures("joiner"));
    }
    // Both runs end by themselves with 0 and no wait of theirs expired.
    void ExpectCleanEnds(int limitMs) {
        for (ChildProcess& phone : phones_) ExpectCleanEnd(phone, limitMs);
    }

    struct Row {
        int64_t coin = 0;
        int wins = 0;
        int losses = 0;
    };
    // Each player's balance and duel counts, by name, from the stopped server's file.
    std::map<std::string, Row> Players() {
        std::map<std::string, Row> rows;
        std::unique_ptr<server::PlayerStore> store = server::PlayerStore::Open(database_);
        if (!store) {
            ADD_FAILURE() << "the server's file does not open";
            return rows;
        }
        server::SqliteStatement s(store->Database(), "SELECT device_id, coin, wins, losses FROM players");
        while (s.Step()) rows[s.Text(0)] = {s.Int(1), static_cast<int>(s.Int(2)), static_cast<int>(s.Int(3))};
        return rows;
    }

    PathWindow window_;
    int hostPort_ = 0;
    int receive_[2] = {};
    std::string database_;
    ServerProcess server_;
    ChildProcess phones_[2];
};

// The whole duel as a path both players walk: once headless and once with each phone in a window of its own
// on one private display, a picture of each step under build/screenshots/wifi/<phone>/.
class WifiDuelPathTest : public WifiPhonesTest, public testing::WithParamInterface<PathForm> {
protected:
    static void Then(json& steps, const json& more) {
        for (const json& step : more) steps.push_back(step);
    }
};

TEST_P(WifiDuelPathTest, AWholeDuelEndsWithTheBetSettledOnceAndTheSameResultOnBothPhones) {
    if (!window_.Open(GetParam(), "wifi")) return;
    // The host lets go on the sight, the joiner far off it: the host wins in two sets, the two every match
    // plays.
    json read = json::array();
    for (const char* part :
         {"WifiOverWindow/selfScore/0", "WifiOverWindow/selfScore/1", "WifiOverWindow/oppScore/0",
          "WifiOverWindow/oppScore/1", "WifiOverWindow/selfCoin", "WifiOverWindow/oppCoin"})
        read.push_back({{"read", part}, {"timeout", 20}});
    auto ending = [&read] {
        json steps = json::array({
            {{"click", "myroom/readyObj"}, {"timeout", 60}},
            {{"wait_window", "WifiOverWindow"}, {"timeout", 240}},
            {{"wait_window", "WifiOverWindow/selfCoin"}, {"after", 5}, {"timeout", 20}},
        });
        Then(steps, read);
        steps.push_back({{"capture", "result"}});
        steps.push_back({{"quit", 0}, {"after", 1}});
        return steps;
    };
    // Each phone's picture of every duel turn, once the wind has shown and the shooter may draw.
    const json turns = {{"on_message", "Msg_ShowTurnAnim"},
                        {"steps", json::array({
                                      {{"wait_message", "Msg_WindAnimOver"}, {"timeout", 30}},
                                      {{"capture", "turn"}, {"after", 0.3}},
                                  })}};
    json host = json::array({
        turns,
        {{"wait_window", "content/btnCreate"}, {"after", 0.5}, {"timeout", 20}},
        {{"capture", "lobby"}},
    });
    Then(host, CreateRoom(kBet));
    Then(host, json::array({
                   {{"wait_log", "收到的请求地址: /room/join"}, {"timeout", 60}},
                   {{"capture", "room"}, {"after", 1}},
               }));
    Then(host, ending());
    json joiner = json::array({
        turns,
        {{"wait_window", "btnJoin"}, {"after", 0.5}, {"timeout", 60}},
        {{"capture", "discovery"}},
    });
    Then(joiner, JoinRoom());
    joiner.push_back({{"capture", "room"}, {"after", 1}});
    Then(joiner, ending());
    Launch2(Scenario(1, 0, host), Scenario(2, 420, joiner), 300);
    ExpectCleanEnds(310000);

    const std::string outputs[2] = {phones_[kHost].Output(), phones_[kJoiner].Output()};
    for (int set = 0; set < 2; ++set) {
        SCOPED_TRACE(set);
        const std::string n = std::to_string(set);
        EXPECT_EQ(Read(outputs[kHost], "WifiOverWindow/selfScore/" + n),
                  Read(outputs[kJoiner], "WifiOverWindow/oppScore/" + n));
        EXPECT_EQ(Read(outputs[kHost], "WifiOverWindow/oppScore/" + n),
                  Read(outputs[kJoiner], "WifiOverWindow/selfScore/" + n));
    }
    ASSERT_EQ(server_.Stop(SIGTERM), 0) << server_.Output();
    const std::map<std::string, Row> players = Players();
    ASSERT_EQ(players.size(), 2u);
    const Row* won = nullptr;
    const Row* lost = nullptr;
    for (const auto& [device, row] : players) (row.wins ? won : lost) = &row;
    std::string rows;
    for (const auto& [device, row] : players)
        rows += device + ": " + std::to_string(row.coin) + " coins, " + std::to_string(row.wins) + " won, " +
                std::to_string(row.losses) + " lost\n";
    ASSERT_TRUE(won && lost) << "one settlement, one winner:\n" << rows << outputs[kHost];
    EXPECT_EQ(won->wins + won->losses + lost->wins + lost->losses, 2) << "the bet was settled once";
    const std::string stake = Read(outputs[kHost], "WifiOverWindow/selfCoin");
    EXPECT_EQ(stake.front(), '+') << "the host let go on the sight";
    EXPECT_EQ(Read(outputs[kJoiner], "WifiOverWindow/selfCoin"), "-" + stake.substr(1));
    EXPECT_EQ(Read(outputs[kHost], "WifiOverWindow/oppCoin"),
              Read(outputs[kJoiner], "WifiOverWindow/selfCoin"));
    const int64_t bet = std::stoll(std::regex_replace(stake.substr(1), std::regex("[^0-9]"), ""));
    EXPECT_EQ(bet, kBet);
    EXPECT_EQ(won->coin - lost->coin, 2 * bet) << "both started from the new player's balance";
}

INSTANTIATE_PATHS(WifiDuelPathTest);

// One way a match ends, as the two players play it: each shoots on every turn of his, `off` pixels from the
// sight centre, or never (his own clock then ends each of his turns); with `shots`, both shoot on their first
// that many turns only.
struct Ending {
    const char* name;
    int host, hostOff;
    int joiner, joinerOff;
    int winner;  // 0: the host, 1: the joiner, -1: level (no settlement)
    int seconds;
    int shots = 0;
};

void PrintTo(const Ending& e, std::ostream* out) { *out << e.name; }

class WifiMatchEndingTest : public WifiPhonesTest, public testing::WithParamInterface<Ending> {};

// Both phones reach their result window whatever the match brought, and the bet is settled once.
TEST_P(WifiMatchEndingTest, BothPhonesReachTheirResultAndTheBetIsSettledOnce) {
    const Ending& e = GetParam();
    // A settled match shows the coins won and lost once the reveal has run; a level one shows none.
    auto ending = [&e] {
        json steps = json::array({
            {{"click", "myroom/readyObj"}, {"timeout", 60}},
            {{"wait_window", "WifiOverWindow"}, {"timeout", e.seconds}},
        });
        if (e.winner >= 0)
            steps.push_back({{"wait_window", "WifiOverWindow/selfCoin"}, {"after", 5}, {"timeout", 20}});
        steps.push_back({{"read", "WifiOverWindow/oppScore/0"}, {"after", 1}, {"timeout", 20}});
        if (e.winner >= 0) steps.push_back({{"read", "WifiOverWindow/selfCoin"}, {"timeout", 20}});
        steps.push_back({{"quit", 0}, {"after", 1}});
        return steps;
    };
    json host = CreateRoom(kBet);
    host.push_back({{"wait_log", "收到的请求地址: /room/join"}, {"timeout", 60}});
    for (const json& step : ending()) host.push_back(step);
    json joiner = JoinRoom();
    for (const json& step : ending()) joiner.push_back(step);
    Launch2(Scenario(e.host, e.hostOff, host, e.shots), Scenario(e.joiner, e.joinerOff, joiner, e.shots),
            e.seconds);
    ExpectCleanEnds((e.seconds + 10) * 1000);
    for (const ChildProcess& phone : phones_) {
        EXPECT_NE(Read(phone.Output(), "WifiOverWindow/oppScore/0"), "<not read>") << phone.Output();
        if (e.shots == 0) continue;
        size_t shots = 0;
        const std::string released = "reaction step 5 (release";
        for (size_t at = phone.Output().find(released); at != std::string::npos;
             at = phone.Output().find(released, at + 1))
            ++shots;
        EXPECT_EQ(shots, static_cast<size_t>(e.shots)) << "each shot its set turns only\n" << phone.Output();
    }
    EXPECT_NE(phones_[kHost].Output().find("/game/isFinished"), std::string::npos)
        << "the host asked for the result";
    ASSERT_EQ(server_.Stop(SIGTERM), 0) << server_.Output();
    const std::map<std::string, Row> players = Players();
    ASSERT_EQ(players.size(), 2u);
    int settled = 0;
    for (const auto& [device, row] : players) settled += row.wins + row.losses;
    EXPECT_EQ(settled, e.winner < 0 ? 0 : 2) << "one settlement, or none for a level match";
    if (e.winner < 0) return;
    const Row* won = nullptr;
    const Row* lost = nullptr;
    for (const auto& [device, row] : players) (row.wins ? won : lost) = &row;
    ASSERT_TRUE(won && lost);
    EXPECT_EQ(won->coin - lost->coin, 2 * kBet);
    const std::string winnerCoin =
        Read(phones_[e.winner == 0 ? kHost : kJoiner].Output(), "WifiOverWindow/selfCoin");
    EXPECT_EQ(winnerCoin.substr(0, 1), "+") << winnerCoin;
}

// Each case is a test of its own, so they run side by side; a time-out costs its 15 s. The other shoot-offs
// are played in process (Endings/WifiWholeMatchTest, the host's clock on game time).
constexpr int kMiss = 1500;   // pixels off the sight centre: off the target whatever the sway and wind
constexpr int kSetShots = 6;  // each player's arrows of three sets

const Ending kEndings[] = {
    {"TheHostWinsAgainstAGuestWhoNeverShoots", 1, 0, 0, 0, 0, 300},
    {"TheGuestWinsAgainstAHostWhoNeverShoots", 0, 0, 2, 0, 1, 300},
    {"TheGuestWinsWhileTheHostShootsWide", 1, 420, 2, 0, 1, 300},
    // Every set level, each arrow of the three sets off the target, then the shoot-off too, both clocks
    // running out: a miss is a shot, nearer or farther, so only time-outs leave a shoot-off level.
    {"ALevelMatchOfMissesAfterAShootOffOfTimeOuts", 1, kMiss, 2, kMiss, -1, 420, kSetShots},
};

INSTANTIATE_TEST_SUITE_P(Endings, WifiMatchEndingTest, testing::ValuesIn(kEndings),
                         [](const testing::TestParamInfo<Ending>& info) { return info.param.name; });

TEST_F(WifiPhonesTest, TheJoinerLeavingMidMatchDismissesTheRoomAndTheHostStartsANewOne) {
    json host = CreateRoom();
    for (const json& step : json::array({
             {{"click", "myroom/readyObj"}, {"timeout", 60}},
             {{"wait_window", "TipsSingleButtonWindow"}, {"timeout", 60}},
             {{"read", "TipsSingleButtonWindow/Bg/contentTxt"}, {"after", 1}, {"timeout", 5}},
             {{"click", "TipsSingleButtonWindow/Bg/Button"}, {"timeout", 10}},
             {{"wait_window", "betWindow"}, {"timeout", 30}},
             {{"quit", 0}},
         }))
        host.push_back(step);
    json joiner = JoinRoom();
    for (const json& step : json::array({
             {{"click", "myroom/readyObj"}, {"timeout", 60}},
             {{"click", "WifiGameWindow/pause"}, {"timeout", 60}, {"after", 3}},
             {{"click", "TipsDoubleButtonWindow/Bg/rightButton"}, {"timeout", 10}},
             {{"wait_window", "TipsSingleButtonWindow"}, {"timeout", 10}},
             {{"quit", 0}, {"after", 3}},
         }))
        joiner.push_back(step);
    Launch2(Scenario(kNoTurn, 0, host), Scenario(kNoTurn, 0, joiner), 180);
    ExpectCleanEnds(180000);
    EXPECT_EQ(Read(phones_[kHost].Output(), "TipsSingleButtonWindow/Bg/contentTxt"),
              "The room has been closed.");
}

TEST_F(WifiPhonesTest, TheHostLeavingTheRoomEndsTheJoinersAfterThreeFailedHeartbeats) {
    json host = CreateRoom();
    for (const json& step : json::array({
             {{"wait_window", "myroom/readyObj"}, {"timeout", 60}},
             {{"click", "myroom/cancelObj"}, {"after", 1}},
             {{"wait_window", "content/btnCreate"}, {"timeout", 5}},
             {{"quit", 0}, {"after", 6}},
         }))
        host.push_back(step);
    json joiner = JoinRoom();
    for (const json& step : json::array({
             {{"wait_message", "Msg_QuitRoom"}, {"timeout", 60}},
             {{"wait_window", "content/btnCreate"}, {"timeout", 5}},
             {{"quit", 0}},
         }))
        joiner.push_back(step);
    Launch2(Scenario(kNoTurn, 0, host), Scenario(kNoTurn, 0, joiner), 120);
    ExpectCleanEnds(120000);
}

}  // namespace
}  // namespace server_test
