#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/server/PlayPath.h"

namespace server_test {
namespace {

using json = nlohmann::json;

constexpr const char* kHunt = "huntingPage/content/cell0/btnCell";  // the first hunt, open to a new player
constexpr const char* kMine = "FinalResWindow/huntingGO/huntingMyScore";
constexpr const char* kTheirs = "FinalResWindow/huntingGO/huntingAIScore";
constexpr int kShots = 6;
// The first hunt's fee and prize, from the server's hunting list.
constexpr int64_t kFee = 200;
constexpr int64_t kPrize = 400;

// The player's shot: a moment after the bow is ready he draws on the sight centre and lets go once it aims;
// the bow is ready again once the arrow is away.
json Shot(const char* picture) {
    json steps = json::array({
        {{"press", {{"sight", {0, 0}}}}, {"after", 1}},
        {{"wait_message", "Msg_AimPos"}, {"timeout", 10}},
    });
    if (picture) steps.push_back({{"capture", picture}, {"after", 0.3}});
    steps.push_back({{"release", {{"sight", {0, 0}}}}, {"after", 0.5}});
    steps.push_back({{"wait_message", "Msg_Ready"}, {"timeout", 10}});
    return steps;
}

// A new player's first hunt: from the home screen's hunting cell, its fee paid, the hunt against the
// server's hunter until the clock runs out with the player's arrows loosed on the sight centre, the result
// and its settlement, and the balance back home.
class HuntingPathTest : public PlayPathTest {};

TEST_P(HuntingPathTest, AHuntIsPaidPlayedToTheClockAndSettled) {
    if (!Begin("hunting")) return;
    json steps = TwoGamesTest::ToHome();
    Append(steps, AnswerHandled("hunting/info"));
    Append(steps, Balances("home"));
    Append(steps, IntoSearch("huntingBtn", kHunt, "hunts"));
    Append(steps, json::array({
                      {{"wait_window", "HuntingGameWindow"}, {"timeout", 30}},
                      {{"wait_message", "Msg_WindAnimOver"}, {"timeout", 30}},
                      {{"capture", "hunt"}},
                  }));
    for (int shot = 0; shot < kShots; ++shot) Append(steps, Shot(shot == 0 ? "drawing" : nullptr));
    Append(steps, json::array({
                      {{"wait_window", "FinalResWindow/backButton"}, {"timeout", 240}},
                      {{"read", kMine}, {"after", 3}},
                      {{"read", kTheirs}},
                      {{"capture", "result"}},
                      {{"click", "FinalResWindow/backButton"}, {"timeout", 20}},
                      {{"wait_window", "btnSetting"}, {"timeout", 30}},
                      {{"click", "Tabs/MatchToggle"}, {"after", 1}, {"dismiss", true}, {"timeout", 20}},
                  }));
    Append(steps, Balances("home-after"));
    const Run run = Play(steps, 300);
    ExpectClean(run);

    const int64_t mine = Number(Read(run.output, kMine));
    const int64_t theirs = Number(Read(run.output, kTheirs));
    ASSERT_GE(mine, 0) << run.output;
    ASSERT_GE(theirs, 0);
    const bool won = mine >= theirs;  // a draw is the player's win, as the result window shows it
    const std::vector<std::string> coins = Readings(run.output, kCoin);
    const std::vector<std::string> cash = Readings(run.output, kCash);
    ASSERT_EQ(coins.size(), 2u) << run.output;
    ASSERT_EQ(cash.size(), 2u);
    EXPECT_EQ(Number(coins[1]) - Number(coins[0]), (won ? kPrize : 0) - kFee)
        << "the fee, and the prize for a win (" << mine << " to " << theirs << ")";
    EXPECT_EQ(cash[1], cash[0]);

    for (const char* request : {"hunting/match", "cash/decrement", "hunting/settle"})
        EXPECT_EQ(Answered(request), 1) << request << "\n" << server_.Output();
    const std::map<std::string, int64_t> player = Player({"coin", "wins", "losses", "master_wins"});
    EXPECT_EQ(player.at("coin"), Number(coins[1])) << "the server and the screen agree";
    EXPECT_EQ(player.at("wins"), won ? 1 : 0);
    EXPECT_EQ(player.at("losses"), won ? 0 : 1);
    EXPECT_EQ(player.at("master_wins"), 0) << "hunts count for no master box";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM boxes"), 0) << "a hunt wins no box";
}

INSTANTIATE_PATHS(HuntingPathTest);

}  // namespace
}  // namespace server_test
