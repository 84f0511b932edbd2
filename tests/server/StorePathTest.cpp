#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "src/shell/windows/ShopPageEnum.h"
#include "tests/server/PlayPath.h"

namespace server_test {
namespace {

using json = nlohmann::json;

constexpr const char* kPack = "CashPanel/content/root/cash1";
constexpr const char* kRetry = "TipsDoubleButtonWindow/Bg/leftButton/leftButtonTxt";
constexpr const char* kRetryText = "TipsDoubleButtonWindow/Bg/contentTxt";
constexpr const char* kRestored = "AddCurrencyWindow/frame/currency";

// The store orders the player's purchase journal holds (the file of the player's data folder).
std::vector<json> Journal(const std::string& dataDir) {
    std::vector<json> orders;
    for (const auto& file : std::filesystem::directory_iterator(dataDir)) {
        const std::string name = file.path().filename().string();
        if (name.rfind("purchase_", 0) != 0) continue;
        std::ifstream in(file.path());
        const json doc = json::parse(in, nullptr, false);
        if (doc.is_object() && doc["list"].is_array())
            for (const json& order : doc["list"]) orders.push_back(order);
    }
    return orders;
}

// A cash pack paid at the store while the game server cannot be reached, the game killed before anything
// else happens: the paid order waits in the journal, the next start's login restores it and the server
// credits it once, and the start after that credits nothing more.
class StorePathTest : public PlayPathTest {};

TEST_P(StorePathTest, APaymentTheServerNeverHeardOfIsRestoredAtTheNextLoginOnce) {
    if (!Begin("store", "success")) return;
    const std::string go = scratch_ + "/server-gone";
    const std::string dataDir = scratch_ + "/player/data";
    json steps = TwoGamesTest::ToHome();
    // The top bar takes touches before the home screen has entered, which would then take its own page.
    steps.push_back({{"wait_log", "Home: enters on the page"}, {"timeout", 30}});
    Append(steps, Balances("home"));
    Append(steps, json::array({
                      {{"click", "TopWindow/addCash"}, {"dismiss", true}, {"timeout", 20}},
                      // The shop scrolls to its cash packs once both its offer lists are in: the server
                      // stopped before that would leave the packs where the offers pushed them, out of view.
                      {{"wait_log", "CoinShopWindow: jumps to section " +
                                        std::to_string(static_cast<int>(game::ShopPageEnum::Cash))},
                       {"timeout", 30}},
                      {{"wait_window", std::string(kPack) + "/btnBuy"}, {"after", 1}, {"timeout", 20}},
                      {{"read", std::string(kPack) + "/num"}},
                      {{"capture", "cash-shop"}},
                      // The test stops the server now; the store still takes the payment.
                      {{"wait_file", go}, {"timeout", 60}},
                      // A request the stop cut short may offer its retry first: the player closes it.
                      {{"click", std::string(kPack) + "/btnBuy"}, {"dismiss", true}, {"timeout", 20}},
                      {{"wait_log", "Desktop store: simulated purchase"}, {"timeout", 10}},
                      {{"wait_window", kRetry}, {"timeout", 30}},
                      {{"read", kRetry}, {"after", 0.5}},
                      {{"read", kRetryText}},
                      {{"capture", "paid-not-delivered"}},
                      // Held here until the test kills the game.
                      {{"wait_file", go + "-never"}, {"timeout", 120}},
                  }));
    testing_support::ChildProcess& game = Start(steps, 180);
    ASSERT_TRUE(game.WaitFor("Scenario: " + std::string(kPack) + "/num reads", 150000)) << game.Output();
    const std::string before = Read(game.Output(), kCash);
    const int64_t pack = Number(Read(game.Output(), std::string(kPack) + "/num"));
    ASSERT_GT(pack, 0) << game.Output();
    const std::string gone = server_.BaseAddress();
    EXPECT_EQ(server_.Stop(SIGTERM), 0) << server_.Output();
    EXPECT_EQ(Answered("purchase/cash"), 0);
    std::ofstream(go) << "";
    ASSERT_TRUE(game.WaitFor("(capture paid-not-delivered) done", 60000)) << game.Output();
    const Run killed = End(SIGKILL);
    EXPECT_EQ(killed.exit, 128 + SIGKILL);
    EXPECT_EQ(Read(killed.output, kRetryText).rfind("Verification failed, please try again.", 0), 0u)
        << killed.output;
    EXPECT_EQ(Read(killed.output, kRetry), "Retry") << "the verification failed; the payment is not lost";
    // What went wrong is only what could not reach the stopped server, the verification among it.
    std::istringstream lines(killed.output);
    int lost = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("[error]", 0) != 0) continue;
        EXPECT_EQ(line.rfind("[error] HttpNetWork: " + gone, 0), 0u) << line;
        if (line.find(gone + "purchase/cash:") != std::string::npos) ++lost;
    }
    EXPECT_EQ(lost, 1) << "the verification, sent once";
    const std::vector<json> paid = Journal(dataDir);
    ASSERT_EQ(paid.size(), 1u) << "the paid order survives the kill";
    EXPECT_EQ(paid[0].value("identifier", ""), "varnholt.verararo.free.game.android.cash.60")
        << "the product of the build's channel";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM orders"), 0);
    EXPECT_EQ(Player({"cash"}).at("cash"), Number(before)) << "nothing credited yet";

    // The next start, the server back on the same database: the login restores the order.
    ASSERT_TRUE(StartServer());
    json restore = json::array({
        {{"wait_window", kRestored}, {"timeout", 60}},
        {{"read", kRestored}, {"after", 0.5}},
        {{"capture", "restored"}},
        // The pop-up's end: the entry is settled and the counter has rolled.
        {{"wait_message", "Msg_RewardAnimOver"}, {"timeout", 30}},
    });
    Append(restore, Balances("after-restore"));
    const Run second = Play(restore, 90);
    ExpectClean(second);
    EXPECT_EQ(Answered("purchase/cash"), 1) << server_.Output();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM orders"), 1);
    const int64_t credited = Count("SELECT cash FROM orders");
    EXPECT_TRUE(credited == pack || credited == 2 * pack)
        << credited << ": the pack's cash, doubled the first time";
    EXPECT_EQ(Number(Read(second.output, kRestored)), credited) << "the pop-up shows what was credited";
    const int64_t cash = Player({"cash"}).at("cash");
    EXPECT_EQ(cash, Number(before) + credited);
    EXPECT_EQ(Number(Read(second.output, kCash)), cash) << "the top bar shows the credited cash";
    EXPECT_TRUE(Journal(dataDir).empty()) << "the journal is settled";

    // And the start after that credits nothing more.
    json again = Balances("next-start");
    again.push_back({{"quit", 0}});
    const Run third = Play(again, 60);
    ExpectClean(third);
    EXPECT_EQ(third.output.find("PurchaseRestoreWindow"), std::string::npos);
    EXPECT_EQ(Answered("purchase/cash"), 1);
    EXPECT_EQ(Player({"cash"}).at("cash"), cash);
    EXPECT_EQ(Number(Read(third.output, kCash)), cash);
}

INSTANTIATE_PATHS(StorePathTest);

}  // namespace
}  // namespace server_test
