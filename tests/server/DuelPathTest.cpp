#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/server/PlayPath.h"

namespace server_test {
namespace {

using json = nlohmann::json;

constexpr const char* kArena = "page/content/cell0/btnCell";  // the first arena, free for a new player
constexpr const char* kFoundName = "MatchWindow/searchOver/oppName";
constexpr const char* kResultName = "FinalResWindow/oppName";
constexpr int kArenaPrize = 50;  // the first arena's prize for a win, from the server's arena list

std::string Score(const char* side, int set) {
    return std::string("FinalResWindow/pvpGO/") + side + "Score/" + std::to_string(set);
}

// A new player's first online duel: from the home screen's arena cell through the search to a recorded
// opponent, the match (the player lets go on the sight centre on each of his turns, the opponent's recorded
// shots play), the result and its reward (a win's prize and box; a loss pays nothing), and back home with the
// balance the server keeps.
class DuelPathTest : public PlayPathTest {};

TEST_P(DuelPathTest, AnArenaDuelAgainstARecordedOpponentIsPlayedAndSettled) {
    if (!Begin("duel")) return;
    json steps = TwoGamesTest::ToHome(1, 0);
    Append(steps, AnswerHandled("match/info"));
    Append(steps, Balances("home"));
    Append(steps, IntoSearch("pvpBtn", kArena, "arenas"));
    Append(steps, json::array({
                      {{"read", kFoundName}, {"timeout", 20}},
                      {{"capture", "opponent-found"}},
                      {{"wait_message", "Msg_AimPos"}, {"timeout", 60}},
                      {{"capture", "drawing"}},
                      {{"wait_window", "FinalResWindow/backButton"}, {"timeout", 240}},
                      {{"read", kResultName}, {"after", 3}},
                  }));
    for (int set = 0; set < 2; ++set)
        for (const char* side : {"self", "opp"}) steps.push_back({{"read", Score(side, set)}});
    Append(steps, json::array({
                      {{"capture", "result"}},
                      // A lost match's offer opens over the result; the player closes it.
                      {{"click", "FinalResWindow/backButton"}, {"dismiss", true}, {"timeout", 20}},
                      // Back home the first match's offer opens over the page; the player closes it.
                      {{"wait_window", "HalloweenGiftWindow"}, {"timeout", 30}},
                      {{"capture", "offer"}, {"after", 1}},
                      {{"click", "Tabs/MatchToggle"}, {"dismiss", true}, {"timeout", 20}},
                  }));
    Append(steps, Balances("home-after"));
    const Run run = Play(steps, 300);
    ExpectClean(run);

    const std::string opponent = Read(run.output, kFoundName);
    EXPECT_FALSE(opponent.empty());
    EXPECT_EQ(Read(run.output, kResultName), opponent) << "the result names the opponent the search found";
    int won = 0, lost = 0;
    for (int set = 0; set < 2; ++set) {
        const int64_t mine = Number(Read(run.output, Score("self", set)));
        const int64_t theirs = Number(Read(run.output, Score("opp", set)));
        ASSERT_GE(mine, 0) << run.output;
        ASSERT_GE(theirs, 0);
        won += mine > theirs;
        lost += mine < theirs;
    }
    // On the sight centre the player wins nearly every set, but the wind and the recorded opponent's
    // spread can take one (about one set in sixty): the match may then go on, and be lost. The server's
    // verdict decides what the screen and the database must show.
    const std::map<std::string, int64_t> player = Player({"coin", "cash", "wins", "losses", "master_wins"});
    const bool win = player.at("wins") == 1;
    EXPECT_EQ(player.at("wins") + player.at("losses"), 1) << "one match settled";
    if (won == 2) {
        EXPECT_TRUE(win) << "both first sets won";
    }
    if (lost == 2) {
        EXPECT_FALSE(win) << "both first sets lost";
    }

    const std::vector<std::string> coins = Readings(run.output, kCoin);
    const std::vector<std::string> cash = Readings(run.output, kCash);
    ASSERT_EQ(coins.size(), 2u) << run.output;
    ASSERT_EQ(cash.size(), 2u);
    EXPECT_EQ(Number(coins[1]) - Number(coins[0]), win ? kArenaPrize : 0)
        << "the free arena's prize, for a win";
    EXPECT_EQ(cash[1], cash[0]);

    for (const char* request : {"battle/match", "cash/decrement", "battle/result/upload"})
        EXPECT_EQ(Answered(request), 1) << request << "\n" << server_.Output();
    // One upload per set played: two at least, at most the three sets and the shoot-off (a tie is
    // played again as the next set).
    EXPECT_GE(Answered("battle/upload"), 2);
    EXPECT_LE(Answered("battle/upload"), 4);
    EXPECT_EQ(player.at("coin"), Number(coins[1])) << "the server and the screen agree";
    EXPECT_EQ(player.at("cash"), Number(cash[1]));
    EXPECT_EQ(player.at("master_wins"), win ? 1 : 0) << "an online arena's win counts toward the master box";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM boxes WHERE arena = 1 AND quality = 1"), win ? 1 : 0)
        << "a win's box goes into a slot";
}

INSTANTIATE_PATHS(DuelPathTest);

}  // namespace
}  // namespace server_test
