/*
 * Checks the sale of card packs from the offers panel through the detail window to the purchase.
 * The panel asks for its offers by a bus message, and the tests play the other side by filling
 * DataCache and sending the answer. A tap opens the detail window with a copy of the pack, and
 * buying from there checks the cash, sends the request and opens the reward window. Cash, coins,
 * the ladder rule and the shop page to open are shared state, so the tests set them before they
 * rely on them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/LadderRule.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/rewards/boxes/EquipShopCardsPanel.h"
#include "src/rewards/boxes/PackInfoWindow.h"
#include "src/rewards/boxes/opening/OpenBoxWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shop/store/CoinShopWindow.h"
#include "tests/src/rewards/GiftsFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/HomeLayout.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using Reply = FakeGameServer::Reply;
constexpr const char* kBuy = "purchase/card/purchase";

// The counts are texts, as the window shows them unchanged, while the price is a number that gets
// its thousands separator on screen. The gold is the same in all packs.
ShopCardsData Pack(int id, int cost, const char* total = "10", const char* rare = "3",
                   const char* legend = "1") {
    ShopCardsData pack;
    pack.id = id;
    pack.cost_cash = cost;
    pack.gold = "2500";
    pack.total = total;
    pack.rare = rare;
    pack.legend = legend;
    return pack;
}

// Supplies the server's and the panel's side of a sale, so that a test reads as a series of steps.
class CardPackTest : public gifts_test::GiftsTest {
protected:
    static void AnswerOffers(std::optional<std::vector<ShopCardsData>> offers) {
        // The cache is filled before the message goes out, because the panel reads the offers
        // while handling it. Without offers the message carries false and the cache is left as it
        // was.
        if (offers) DataCache::Instance().cardData = *offers;
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestCardInfoComplete,
                                                offers.has_value());
    }
    static void Rule(std::optional<int> incomeAdd) {
        // Resets first, so an empty argument leaves no rule at all, which is a different case from
        // a rule of 0 %.
        DataCache::Instance().currentRule.reset();
        if (!incomeAdd) return;
        DataCache::Instance().currentRule = LadderRule{};
        DataCache::Instance().currentRule->income_add = *incomeAdd;
    }
    static PackInfoWindow* Info() {
        return dynamic_cast<PackInfoWindow*>(ui().GetWindow(UIWindowName::PackInfo));
    }
    // The pack's detail window as a tap on a cell opens it.
    engine::GameObject* OpenInfo(const ShopCardsData& pack) {
        // The pack is handed over in the callback of Show and captured by value, so it does not
        // depend on the caller's object.
        ui().Show(UIWindowName::PackInfo, true, [pack](BaseWindow* window) {
            if (auto* info = dynamic_cast<PackInfoWindow*>(window)) info->slot = pack;
        });
        EXPECT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::PackInfo); }));
        return Root(UIWindowName::PackInfo);
    }
    // A failed click ends this helper but not the test that called it, since ASSERT_TRUE returns
    // from the current function only.
    void Buy() { ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::PackInfo), "Bg/btnOpen")); }
    // The cash argument is what the pack contains and currentCash is the balance afterwards. They
    // are separate, so a test can tell which of them the client uses.
    static Reply Granted(int coin, int cash, int currentCash) {
        return Reply::Ok(
            {{"reward", {{"coin", coin}, {"cash", cash}, {"cards", {{{"id", 101}, {"count", 3}}}}}},
             {"current_cash", currentCash}});
    }
};

// The panel asks when it is shown and the player is logged in, and it repeats the question half a
// second after a false answer. Until a true answer comes, the waiting part covers the content.
TEST_F(CardPackTest, ThePanelAsksOnEachShowingWhileLoggedInAndAgainHalfASecondAfterAFalseAnswer) {
    BusRecorder asks({MessageDefine::Msg_RequestCardInfo});
    HttpNetWork::isLogin = false;
    engine::GameObject* panel = testing_support::BuildHomeLayoutPart("CardsPanel");
    ASSERT_NE(panel, nullptr);
    FrameDriver::Step(2);
    EXPECT_EQ(asks.Count(), 0u) << "logged out nothing is sent";
    EXPECT_TRUE(ActiveAt(panel, "waiting"));
    EXPECT_FALSE(ActiveAt(panel, "content"));

    HttpNetWork::isLogin = true;
    // Switching the object off and on counts as a new showing. The login alone sends nothing, so
    // this is what triggers the first question.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(asks.Count(), 1u) << "each later showing asks";
    AnswerOffers(std::nullopt);
    // 0.4 s is short of the half second and 0.6 s in total is past it, which pins the delay from
    // both sides.
    FrameDriver::RunFor(0.4f);
    EXPECT_EQ(asks.Count(), 1u);
    FrameDriver::RunFor(0.2f);
    EXPECT_EQ(asks.Count(), 2u) << "again 0.5 s after a false answer";
    EXPECT_TRUE(ActiveAt(panel, "waiting"));

    AnswerOffers(std::vector<ShopCardsData>{Pack(1, 1200), Pack(2, 80)});
    EXPECT_FALSE(ActiveAt(panel, "waiting"));
    EXPECT_TRUE(ActiveAt(panel, "content"));
    // Twice the retry delay, so a timer still running after the true answer would show up as a
    // third question.
    FrameDriver::RunFor(1);
    EXPECT_EQ(asks.Count(), 2u) << "a true answer asks no more";
}

// The panel has three cells, and offers beyond the third are dropped. An empty answer hides them
// all but still counts as an answer.
TEST_F(CardPackTest, ThePanelFillsOneCellPerOfferUpToThreeAndHidesTheRest) {
    engine::GameObject* panel = testing_support::BuildHomeLayoutPart("CardsPanel");
    ASSERT_NE(panel, nullptr);
    FrameDriver::Step(2);
    struct Case {
        const char* name;
        std::vector<ShopCardsData> offers;
        std::vector<const char*> prices;  // of the shown cells, in order
    };
    // The cases run on one panel in this order, so cells hidden by "two" and "none" have to come
    // back for "five".
    const Case cases[] = {
        {"three", {Pack(1, 1200), Pack(2, 80), Pack(3, 15000)}, {"1,200", "80", "15,000"}},
        {"two", {Pack(1, 50), Pack(2, 60)}, {"50", "60"}},
        {"none", {}, {}},
        {"five", {Pack(1, 1), Pack(2, 2), Pack(3, 3), Pack(4, 4), Pack(5, 5)}, {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerOffers(c.offers);
        for (size_t i = 0; i < 3; ++i) {
            const std::string cell = "content/card" + std::to_string(i + 1);
            // Stops at a wrong cell, because the price below is read only from a cell that is
            // shown.
            ASSERT_EQ(ActiveAt(panel, cell.c_str()), i < c.prices.size()) << cell;
            if (i < c.prices.size()) {
                EXPECT_EQ(UiDriver::ReadText(panel, cell + "/price"), c.prices[i]);
            }
        }
    }
}

TEST_F(CardPackTest, ATapOnACellOpensItsPackAndReportsTheTap) {
    engine::GameObject* panel = testing_support::BuildHomeLayoutPart("CardsPanel");
    ASSERT_NE(panel, nullptr);
    FrameDriver::Step(2);
    AnswerOffers(std::vector<ShopCardsData>{Pack(1, 100), Pack(2, 300), Pack(3, 800)});
    ASSERT_TRUE(UiDriver::Click(panel, "content/card2"));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::PackInfo); }));
    // Compares the whole pack, so the window must have received the tapped offer and not just one
    // with the same id.
    EXPECT_EQ(Info()->slot, Pack(2, 300));
    EXPECT_EQ(DesignCount("click_shopbox2"), 1u);
    EXPECT_EQ(SpriteAt(Root(UIWindowName::PackInfo), "Bg/boxAnim/pack"), "chest/box_8") << "picture id - 1";
}

// Each of the three counts has its own bonus line, worked out from the ladder's percentage and
// hidden when it rounds to 0.
TEST_F(CardPackTest, TheDetailShowsThePackAndTheLadderExtraOfEachCount) {
    struct Case {
        const char* name;
        std::optional<int> incomeAdd;
        ShopCardsData pack;
        const char* total;  // null: the line is hidden
        const char* rare;
        const char* epic;
    };
    // 20 % of 10 is 2 and of 3 is 0.6, shown as +2 and +1, while 0 epic cards give no line. The
    // values in the case names include an extra 0.001, which lifts the 0.5 of the second case
    // above the half, so it shows +1. In that case 10 % of 2 is 0.2 and stays hidden.
    const Case cases[] = {
        {"20 % of 3 rare is 0.601", 20, Pack(1, 1200, "10", "3", "0"), "+2 en:Grade Reward",
         "+1 en:Grade Reward", nullptr},
        {"10 % of 5 is 0.501", 10, Pack(2, 80, "5", "2", "1"), "+1 en:Grade Reward", nullptr, nullptr},
        {"no ladder rule", std::nullopt, Pack(3, 80, "60", "12", "3"), nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rule(c.incomeAdd);
        engine::GameObject* root = OpenInfo(c.pack);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(UiDriver::ReadText(root, "Bg/coinNum"), "2500");
        EXPECT_EQ(UiDriver::ReadText(root, "Bg/cardsNum"), c.pack.total);
        EXPECT_EQ(UiDriver::ReadText(root, "Bg/rareNum"), "x" + c.pack.rare);
        EXPECT_EQ(UiDriver::ReadText(root, "Bg/epicNum"), "x" + c.pack.legend);
        // The cases use just two prices, 1200 and 80, so the separator shows in one of them.
        EXPECT_EQ(UiDriver::ReadText(root, "Bg/btnOpen/price"), c.pack.cost_cash == 1200 ? "1,200" : "80");
        const std::pair<const char*, const char*> lines[] = {
            {"Bg/ladder_totalNum", c.total}, {"Bg/ladder_rareNum", c.rare}, {"Bg/ladder_epicNum", c.epic}};
        for (auto [path, text] : lines) {
            EXPECT_EQ(ActiveAt(root, path), text != nullptr) << path;
            if (text) {
                EXPECT_EQ(UiDriver::ReadText(root, path), text) << path;
            }
        }
        // Closes the window so that the next case opens it again with its own pack and rule.
        ui().Close(UIWindowName::PackInfo, false, false);
        FrameDriver::Step(2);
    }
}

TEST_F(CardPackTest, TheDetailEntersWithoutInputAndThenPlaysThePackAndClosesOnBack) {
    // Calls Show directly instead of OpenInfo, which waits until the window has entered and would
    // skip the state checked here.
    ui().Show(UIWindowName::PackInfo, true, [](BaseWindow* window) {
        if (auto* info = dynamic_cast<PackInfoWindow*>(window)) info->slot = Pack(1, 100);
    });
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Info() && Info()->CurState() == UIWindowState::Enter; }));
    FrameDriver::RunFor(0.1f);
    EXPECT_FALSE(Info()->Interactable()) << "no input while entering";
    // The limit of 30 frames also makes sure that the entering ends soon and input does not stay
    // blocked.
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::PackInfo); }, 30)) << "0.3 s";
    EXPECT_TRUE(Info()->Interactable());
    auto* anim = Root(UIWindowName::PackInfo)->FindChild("Bg/boxAnim")->GetComponent<engine::Animator>();
    EXPECT_TRUE(anim->IsInState(PackInfoWindow::kBoxAnim));
    Back();
    EXPECT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::PackInfo); }));
    // Going back hides the window without destroying it, so GetWindow still returns the object. A
    // later opening must therefore set its slot again.
    EXPECT_EQ(Info(), ui().GetWindow(UIWindowName::PackInfo)) << "kept in the cache";
    EXPECT_NE(Info(), nullptr);
}

// Cash equal to the price is enough, which is the edge of the cash check. The pack's id selects
// both the box shown in the reward window and the name of the reported event.
TEST_F(CardPackTest, APackIsBoughtWithCashEqualToItsPriceAndRevealedByItsId) {
    struct Case {
        int id;
        BoxLevel level;
        const char* event;
    };
    const Case cases[] = {{1, BoxLevel::Diamond, "diamond_pack"},
                          {2, BoxLevel::Ace, "ace_pack"},
                          {7, BoxLevel::Champion, "champion_pack"}};
    server.SetReply(kBuy, Granted(300, 5, 0));
    // The request log is not cleared between cases, so this counts the purchases expected so far.
    size_t bought = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The last purchase left the balance at 0, so it goes back to exactly the price of 120
        // before each case.
        UserData::GetInstance().SetCash(120, true);
        UserData::GetInstance().SetCoin(1000, true);
        fakes->analytics.resourceEvents.clear();
        OpenInfo(Pack(c.id, 120));
        Buy();
        ASSERT_TRUE(Answered(kBuy, ++bought));
        EXPECT_EQ(server.RequestsTo(kBuy).back().Field("id"), std::to_string(c.id));
        ASSERT_TRUE(Settle([] { return Entered(UIWindowName::OpenBox); }));
        auto* open = dynamic_cast<OpenBoxWindow*>(ui().GetWindow(UIWindowName::OpenBox));
        EXPECT_EQ(open->box, c.level);
        EXPECT_EQ(open->rewardData.coin, 300);
        EXPECT_FALSE(Showing(UIWindowName::PackInfo));
        // The pack also contained 5 cash, so adding up locally would give 120 - 120 + 5 = 5. The 0
        // shows that the balance is taken from the reply.
        EXPECT_EQ(UserData::GetInstance().GetCash(), 0) << "the reply's current_cash";
        // Coins have no balance in the reply, so here the reward is added: 1000 + 300 = 1300.
        EXPECT_EQ(UserData::GetInstance().GetCoin(), 1300);
        EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(101), 1u);
        EXPECT_EQ(DesignCount(c.event), 1u);
        const auto& events = fakes->analytics.resourceEvents;
        ASSERT_EQ(events.size(), 2u);
        // The price is reported before the cash from the pack, and the full 120 and 5 appear
        // instead of one net amount.
        EXPECT_EQ(events[0].flow, ResourceFlow::Sink);
        EXPECT_EQ(events[0].amount, 120);
        EXPECT_EQ(events[0].itemId, "buyBox");
        EXPECT_EQ(events[1].flow, ResourceFlow::Source);
        EXPECT_EQ(events[1].amount, 5);
        EXPECT_EQ(events[1].itemId, "openBox");
        ui().CloseAllWindow(false, false);
        FrameDriver::Step(2);
    }
}

// Shows the cash check twice: on the first press, and again when Retry is pressed after a refused
// purchase.
TEST_F(CardPackTest, ShortCashLeadsToTheCashShopAndAFailedPurchaseRetriesFromTheCashCheck) {
    BusRecorder pages({MessageDefine::Msg_HomeShowPage});
    // 119 is one below the price, the counterpart to the purchase with exactly 120 in the test
    // above.
    UserData::GetInstance().SetCash(119, true);
    OpenInfo(Pack(2, 120));
    Buy();
    EXPECT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::PackInfo); }));
    EXPECT_EQ(CoinShopWindow::gotoPage, ShopPageEnum::Cash);
    EXPECT_EQ(pages.Values<HomePageEnum>(), std::vector<HomePageEnum>{HomePageEnum::Shop});
    // A few frames pass before the request log is checked, so a purchase sent late would still be
    // seen.
    FrameDriver::Step(5);
    EXPECT_EQ(server.RequestsTo(kBuy).size(), 0u);

    // Both records still hold the result of the first part. Without setting them back, the check
    // after Retry could pass on the old value.
    CoinShopWindow::gotoPage = ShopPageEnum::Normal;
    pages.Clear();
    UserData::GetInstance().SetCash(500, true);
    server.SetReply(kBuy, Refused("2"));
    OpenInfo(Pack(2, 120));
    Buy();
    ASSERT_TRUE(Answered(kBuy, 1));
    const std::vector<std::string> dialog = DialogTexts(UIWindowName::TipsDoubleButton);
    ASSERT_EQ(dialog.size(), 3u);
    EXPECT_FALSE(dialog[0].empty()) << "the response's error";
    EXPECT_EQ(dialog[1], "Cancel");
    EXPECT_EQ(dialog[2], "Retry");
    EXPECT_TRUE(Showing(UIWindowName::PackInfo)) << "the window stays";
    EXPECT_EQ(UserData::GetInstance().GetCash(), 500);
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 1000);
    EXPECT_FALSE(Showing(UIWindowName::OpenBox));

    // Lowers the balance below 120 while the dialog is open. A retry that just repeated the
    // request would send a second purchase, while one that starts from the cash check leads to the
    // shop.
    UserData::GetInstance().SetCash(100, true);
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/rightButton");
    EXPECT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::PackInfo); }));
    EXPECT_EQ(CoinShopWindow::gotoPage, ShopPageEnum::Cash) << "Retry checked the cash again";
    FrameDriver::Step(5);
    // Still the one refused request, so Retry stopped before the network.
    EXPECT_EQ(server.RequestsTo(kBuy).size(), 1u);
}

}  // namespace
}  // namespace game
