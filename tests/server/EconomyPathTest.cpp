#include <gtest/gtest.h>

#include <map>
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
                      // The wheel's turn ends in its prize's pop-up, whichever the prize.
                      {{"wait_log", "Wheel: 奖励完毕显示按钮"}, {"timeout", 20}},
                      {{"capture", "wheel-spun"}, {"after", 1}},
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

// The rewards a player opens and what they buy with them: the free box, the day's gift, a cash pack through
// the store stand-in, a card pack bought with that cash and, its cards enough, the upgrade of their item
// straight from the opened pack. The cards of both boxes are random; their counts and the one upgrade are
// not.
TEST_P(EconomyPathTest, BoxDailyGiftCardPackAndUpgrade) {
    if (!Begin("economy-cards", "success")) return;
    constexpr const char* kPopUp = "AddCurrencyWindow/frame/currency";
    const json opened = json::array({
        {{"wait_window", "OpenBoxWindow/shadow"}, {"after", 1}, {"timeout", 20}},
        {{"click", "OpenBoxWindow/shadow"}, {"timeout", 10}},
        {{"wait_window", "OpenBoxWindow/Ok"}, {"timeout", 60}},
    });
    json steps = TwoGamesTest::ToHome();
    // The top bar takes touches before the home screen has entered, which would then take its own page.
    steps.push_back({{"wait_log", "Home: enters on the page"}, {"timeout", 30}});
    Append(steps, Balances("home"));
    Append(steps, json::array({
                      {{"click", "Tabs/MatchToggle"}, {"dismiss", true}, {"timeout", 20}},
                      {{"click", "CardsWindow/freeBg"}, {"after", 1}, {"dismiss", true}, {"timeout", 20}},
                  }));
    Append(steps, opened);
    Append(steps, json::array({
                      {{"capture", "free-box-opened"}, {"after", 0.5}},
                      {{"click", "OpenBoxWindow/Ok"}, {"timeout", 10}},
                  }));
    Append(steps, Balances("after-box"));
    Append(steps, json::array({
                      {{"click", "BounsGo"}, {"dismiss", true}, {"timeout", 20}},
                      {{"wait_window", "dailyPanel/btnGet"}, {"after", 1}, {"timeout", 20}},
                      {{"capture", "daily-gift"}},
                      {{"click", "dailyPanel/btnGet"}, {"timeout", 10}},
                      {{"wait_window", kPopUp}, {"timeout", 20}},
                      {{"read", kPopUp}, {"after", 0.5}},
                      {{"capture", "daily-gift-claimed"}},
                      {{"wait_message", "Msg_RewardAnimOver"}, {"timeout", 30}},
                      {{"click", "AllBonusWindow/btnClose"}, {"after", 0.5}, {"timeout", 10}},
                  }));
    Append(steps, Balances("after-daily-gift"));
    Append(steps, json::array({
                      {{"click", "TopWindow/addCash"}, {"dismiss", true}, {"timeout", 20}},
                      {{"click", "CashPanel/content/root/cash1/btnBuy"}, {"after", 2}, {"timeout", 20}},
                      {{"wait_window", kPopUp}, {"timeout", 20}},
                      {{"read", kPopUp}, {"after", 0.5}},
                      {{"wait_message", "Msg_RewardAnimOver"}, {"timeout", 30}},
                  }));
    Append(steps, Balances("after-cash-pack"));
    // The card packs are above the cash: the player drags the page down to them (screen points count up
    // from the bottom).
    // Twice, slowly, and held still before letting go, so the page does not fly on.
    auto at = [](int share) { return json{{"screen", {0.5, share / 192.0}}}; };  // 1/192 of the height
    for (int drag = 0; drag < 2; ++drag) {
        steps.push_back({{"press", at(140)}, {"after", 0.5}});
        for (int y = 130; y >= 50; y -= 10) steps.push_back({{"move", at(y)}, {"after", 0.05}});
        steps.push_back({{"move", at(50)}, {"after", 0.3}});
        steps.push_back({{"release", at(50)}, {"after", 0.3}});
    }
    Append(steps,
           json::array({
               {{"capture", "card-packs"}, {"after", 1}},
               {{"click", "CardsPanel/content/card1"}, {"after", 1}, {"dismiss", true}, {"timeout", 20}},
               {{"wait_window", "PackInfoWindow/Bg/btnOpen"}, {"after", 0.5}, {"timeout", 10}},
               {{"capture", "card-pack"}},
               {{"click", "PackInfoWindow/Bg/btnOpen"}, {"timeout", 10}},
           }));
    Append(steps, opened);
    Append(steps, json::array({
                      {{"capture", "card-pack-opened"}, {"after", 0.5}},
                      // The cards that complete a level offer its upgrade on the spot.
                      {{"click", "upableBtn"}, {"timeout", 10}},
                      {{"wait_window", "upgrade"}, {"after", 0.5}, {"timeout", 20}},
                      {{"capture", "upgrade"}},
                      {{"click", "upgrade"}, {"timeout", 10}},
                      {{"wait_log", "item/levelUp -> 200"}, {"timeout", 10}},
                      {{"capture", "upgraded"}, {"after", 3}},
                      // Back to the home screen past the upgrade and the opened pack.
                      {{"click", "Tabs/MatchToggle"}, {"dismiss", true}, {"timeout", 20}},
                  }));
    Append(steps, Balances("after-upgrade"));
    const Run run = Play(steps, 180);
    ExpectClean(run);
    const std::vector<std::string> coins = Readings(run.output, kCoin);
    const std::vector<std::string> cash = Readings(run.output, kCash);
    const std::vector<std::string> popUps = Readings(run.output, kPopUp);
    ASSERT_EQ(coins.size(), 5u) << run.output;
    ASSERT_EQ(cash.size(), 5u);
    ASSERT_EQ(popUps.size(), 2u);
    std::vector<int64_t> coin, held;
    for (size_t i = 0; i < coins.size(); ++i) {
        coin.push_back(Number(coins[i]));
        held.push_back(Number(cash[i]));
    }
    // The free box: coins of its quality's range and cards, no cash.
    EXPECT_GE(coin[1] - coin[0], 40);
    EXPECT_LE(coin[1] - coin[0], 80);
    EXPECT_EQ(held[1], held[0]);
    // The first day's gift.
    EXPECT_EQ(Number(popUps[0]), 300);
    EXPECT_EQ(coin[2] - coin[1], 300);
    // The cash pack, doubled on its first purchase.
    EXPECT_EQ(held[3] - held[2], Number(popUps[1]));
    EXPECT_EQ(Number(popUps[1]), Count("SELECT cash FROM orders"));
    // The card pack's coins less the upgrade's price, paid with the pack's cash.
    EXPECT_EQ(coin[4] - coin[3], 1000 - 100);
    EXPECT_EQ(held[4] - held[3], -100);
    for (const char* request :
         {"chest/receive", "reward/day/receive", "purchase/cash", "purchase/card/purchase", "item/levelUp"})
        EXPECT_EQ(Answered(request), 1) << request << "\n" << server_.Output();

    const std::map<std::string, int64_t> player = Player({"coin", "cash"});
    EXPECT_EQ(player.at("coin"), coin.back()) << "the server and the screen agree";
    EXPECT_EQ(player.at("cash"), held.back());
    EXPECT_GT(Count("SELECT ready_at FROM timers WHERE name = 'freeBox'"), 0) << "the free box refills later";
    EXPECT_EQ(Count("SELECT count FROM timers WHERE name = 'daily'"), 1) << "one day's gift taken";
    // Five cards from the free box, ten from the pack, four of them spent on the one upgrade.
    EXPECT_EQ(Count("SELECT SUM(exp) FROM items"), 5 + 10 - 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM items WHERE level_id % 100 = 2"), 1) << "one item a level up";
}

INSTANTIATE_PATHS(EconomyPathTest);

}  // namespace
}  // namespace server_test
