#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/server/PlayPath.h"

namespace server_test {
namespace {

using json = nlohmann::json;

// A player's money: the welcome mail's reward, coins bought with cash and a spin of the wheel; the next
// start shows what the server kept.
class EconomyPathTest : public PlayPathTest {};

TEST_P(EconomyPathTest, MailRewardCoinPurchaseAndWheel) {
    if (!Begin("economy")) return;
    json steps = TwoGamesTest::ToHome();
    Append(steps, Balances("home"));
    Append(steps, json::array({
                      {{"click", "btnEmail"}, {"dismiss", true}, {"timeout", 20}},
                      {{"wait_window", "EmailWindow/Bg/gift/btnGetAll"}, {"after", 1}, {"timeout", 10}},
                      {{"capture", "inbox"}},
                      {{"click", "EmailWindow/Bg/gift/btnGetAll"}},
                      {{"wait_window", "GetRewardWindow"}, {"timeout", 10}},
                      {{"capture", "mail-reward"}, {"after", 1}},
                      {{"click", "EmailWindow/btnClose"}, {"dismiss", true}, {"timeout", 20}},
                  }));
    Append(steps, Balances("after-mail"));
    Append(steps,
           json::array({
               {{"click", "TopWindow/addCoin"}, {"dismiss", true}, {"timeout", 20}},
               {{"click", "CoinPanel/root/coin1/btnBuy"}, {"after", 2}, {"dismiss", true}, {"timeout", 20}},
               {{"wait_log", "purchase/coin -> 200"}, {"timeout", 10}},
               {{"capture", "coins-bought"}, {"after", 1}},
           }));
    Append(steps, Balances("after-coins"));
    Append(steps, json::array({
                      {{"click", "Tabs/MatchToggle"}, {"dismiss", true}, {"timeout", 20}},
                      {{"click", "wheelBtn"}, {"after", 1}, {"dismiss", true}, {"timeout", 20}},
                      {{"click", "LuckyWheelWindow/btnSpin"}, {"after", 1}, {"timeout", 20}},
                      {{"wait_log", "spin -> 200"}, {"timeout", 10}},
                      {{"capture", "wheel-spun"}, {"after", 8}},
                      // The prize's pop-up (the back key), then the paid wheel the free one gives way to.
                      {{"click", "SuperWheelWindow/btnClose"}, {"dismiss", true}, {"timeout", 30}},
                  }));
    Append(steps, Balances("after-wheel"));
    const Run first = Play(steps, 150);
    ExpectClean(first);
    const std::vector<std::string> coins = Readings(first.output, kCoin);
    const std::vector<std::string> cash = Readings(first.output, kCash);
    ASSERT_EQ(coins.size(), 4u) << first.output;
    ASSERT_EQ(cash.size(), 4u);
    EXPECT_EQ(Number(coins[1]) - Number(coins[0]), 500) << "the welcome mail's coins";
    EXPECT_EQ(Number(cash[1]) - Number(cash[0]), 20) << "the welcome mail's cash";
    EXPECT_GT(Number(coins[2]), Number(coins[1])) << "coins bought";
    EXPECT_LT(Number(cash[2]), Number(cash[1])) << "paid with cash";
    for (const char* request : {"email/receive", "purchase/coin", "spin"})
        EXPECT_EQ(Answered(request), 1) << request << "\n" << server_.Output();
    const std::map<std::string, int64_t> player = Player({"coin", "cash"});
    EXPECT_EQ(player.at("coin"), Number(coins.back())) << "the server and the screen agree";
    EXPECT_EQ(player.at("cash"), Number(cash.back()));

    // The next start shows what the server kept.
    json again = Balances("next-start");
    again.push_back({{"quit", 0}});
    const Run second = Play(again, 60);
    ExpectClean(second);
    EXPECT_EQ(Read(second.output, kCoin), coins.back());
    EXPECT_EQ(Read(second.output, kCash), cash.back());
}

INSTANTIATE_PATHS(EconomyPathTest);

}  // namespace
}  // namespace server_test
