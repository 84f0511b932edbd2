/*
 * Tests the sale of timed reward boxes, from the home card and the detail window to the opened
 * boxes. A test puts offers into the DataCache list, builds a card or opens the detail, buys one
 * box or five from the fake server, and then checks balances, cards, counters, analytics and the
 * next window. The list has to be in place before a card is built, because the card picks its
 * offer from it. The detail window is handed its offer directly, yet a purchase there still
 * updates the counters in the shared list.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/LadderRule.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/rewards/boxes/HalloweenBoxSale.h"
#include "src/rewards/boxes/HalloweenCard.h"
#include "src/rewards/boxes/HalloweenPackInfoWindow.h"
#include "src/rewards/boxes/opening/OpenBatchBoxWindow.h"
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
// One box and five boxes go to different endpoints with differently shaped replies, so requests
// are counted separately for each.
constexpr const char* kOne = "halloween/chest/purchase";
constexpr const char* kFive = "chest/batch/box";

// The defaults describe an offer with an hour left and no discount. One box costs 50 and five cost
// 1225, a price long enough to show the thousands separator.
HalloweenBoxData FestivalOffer(int id, int frame, int count, int discount = 0, int64_t diff = 3600) {
    HalloweenBoxData offer;
    offer.id = id;
    offer.frame = frame;
    offer.diff = diff;
    offer.gold = 400;
    offer.cost_cash = 50;
    offer.cost_cash_5 = 1225;
    offer.discount = discount;
    offer.last_open_count = count;
    return offer;
}

class FestivalBoxTest : public gifts_test::GiftsTest {
protected:
    // The guarantee text needs a known translation, as the tests compare the whole line. The %% in
    // it is where the count goes.
    void SetUp() override {
        GiftsTest::SetUp();
        engine::LocalizationTable::Instance().SetTranslation(HalloweenBoxSale::kGuaranteeTerm, "English",
                                                             "Epic in %% boxes!");
    }
    // The list as the sync service leaves it, just arrived.
    static void List(std::vector<HalloweenBoxData> offers) {
        // The seconds left in diff hold for the moment of arrival, so the list and its time stamp
        // are set together.
        DataCache::Instance().halloweenBoxList = HalloweenBoxList{std::move(offers)};
        TimeManager::ServerSetHalloweenBoxMoment = static_cast<float>(engine::Time::RealtimeSinceStartup());
    }
    // Reads the counters in list order. The list must have been filled first, since it is
    // dereferenced without a check.
    static std::vector<int> Counts() {
        std::vector<int> counts;
        for (const HalloweenBoxData& offer : DataCache::Instance().halloweenBoxList->list)
            counts.push_back(offer.last_open_count);
        return counts;
    }
    // The expected guarantee line: the count replaces %% and is coloured red.
    static std::string Red(int count) {
        return "Epic in <color=red>" + std::to_string(count) + "</color> boxes!";
    }
    // Builds one part of the home layout and steps two frames so the card has drawn itself before
    // it is read. The default panel shows offers of frame 1; GeneralBoxPanel is used for frame 2.
    engine::GameObject* Card(const char* panel = "HalloweenBoxPanel") {
        engine::GameObject* card = testing_support::BuildHomeLayoutPart(panel);
        EXPECT_NE(card, nullptr);
        FrameDriver::Step(2);
        return card;
    }
    engine::GameObject* OpenInfo(const HalloweenBoxData& offer) {
        // The offer is captured by value, so a temporary passed by the caller remains valid
        // whenever the window runs this callback.
        ui().Show(UIWindowName::HalloweenPackInfo, true, [offer](BaseWindow* window) {
            if (auto* info = dynamic_cast<HalloweenPackInfoWindow*>(window)) info->slot = offer;
        });
        // Waits until the window has fully entered, so that callers can read and click at once.
        EXPECT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::HalloweenPackInfo); }));
        return Root(UIWindowName::HalloweenPackInfo);
    }
    // The reply carries the cash balance after the purchase: 500 less the price of 50 is 450. The
    // coins in the reward are a parameter so that a test can tell them apart from the offer's own
    // gold.
    static Reply OneBox(int coin, int cash) {
        return Reply::Ok(
            {{"reward", {{"coin", coin}, {"cash", cash}, {"cards", {{{"id", 101}, {"count", 2}}}}}},
             {"current_cash", 450}});
    }
    // Here the server sends both final balances. The 1500 coins match a start of 1000 plus five
    // boxes of 100 each.
    static Reply FiveBoxes() {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < 5; ++i)
            list.push_back({{"reward", {{{"id", 101}, {"count", 1}, {"coin", 100}, {"first_get", false}}}}});
        return Reply::Ok({{"list", list}, {"current_cash", 275}, {"current_coin", 1500}});
    }
};

// Offers 8 and 9 both have frame 1, and the later one must win. Their discounts and counters
// differ, so a card that took the first would show a 50 % badge and a count of 3.
TEST_F(FestivalBoxTest, ACardShowsTheLastOfferOfItsFrameWithItsBadgeAndGuarantee) {
    struct Case {
        const char* name;
        int discount;
        const char* badge;  // null: hidden
    };
    const Case cases[] = {{"no discount", 0, nullptr}, {"30 off", 30, "30% OFF"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HalloweenBoxData last = FestivalOffer(9, 1, 7, c.discount);
        // Changed from 50 so that the single price also needs a thousands separator.
        last.cost_cash = 1200;
        List({FestivalOffer(8, 1, 3, 50), FestivalOffer(5, 2, 4), last});
        engine::GameObject* card = Card();
        EXPECT_EQ(card->GetComponent<HalloweenCard>()->data->id, 9);
        EXPECT_EQ(UiDriver::ReadText(card, "btnOpen/price"), "1,200");
        EXPECT_EQ(UiDriver::ReadText(card, "btnOpen5/price_5"), "1,225");
        EXPECT_EQ(UiDriver::ReadText(card, "redTxt"), Red(7));
        EXPECT_EQ(ActiveAt(card, "discountObj"), c.badge != nullptr);
        if (c.badge) {
            EXPECT_EQ(UiDriver::ReadText(card, "discountObj/discountTxt"), c.badge);
        }
        engine::Destroy(card);
        FrameDriver::Step(1);
    }
}

// 90062 seconds are one day, one hour, one minute and two seconds, and the seconds are not shown.
// With 60 seconds and one gone the text still reads 1m, not 0m.
TEST_F(FestivalBoxTest, TheCountdownReadsDaysHoursMinutesAndTheCardHidesAtZero) {
    struct Case {
        int64_t diff;
        float run;
        const char* text;  // null: the card hid itself
    };
    // The runs end slightly after a whole second, so the tick has happened by then. The last case
    // runs two seconds on an offer of one, long enough for the card to hide itself.
    const Case cases[] = {{90062, 1.05f, "1d 1h 1m"}, {60, 1.05f, "1m"}, {1, 2.05f, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diff);
        List({FestivalOffer(1, 1, 5, 0, c.diff)});
        engine::GameObject* card = Card();
        FrameDriver::RunFor(c.run);
        EXPECT_EQ(card->ActiveSelf(), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(UiDriver::ReadText(card, "timeTxt"), c.text);
        }
        engine::Destroy(card);
        FrameDriver::Step(1);
    }
}

// Swapping the list does not touch the card by itself; it is the completion message with true that
// makes it look again, and with false it must keep what it shows.
TEST_F(FestivalBoxTest, AFreshListHidesAShownCardWhoseOfferRanOut) {
    List({FestivalOffer(1, 1, 5)});
    engine::GameObject* card = Card();
    // The same offer with no time left.
    List({FestivalOffer(1, 1, 5, 0, 0)});
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestHalloweenBoxInfoComplete, false);
    EXPECT_TRUE(card->ActiveSelf()) << "a failed fetch leaves the card";
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestHalloweenBoxInfoComplete, true);
    EXPECT_FALSE(card->ActiveSelf());
}

// The counter stays between 1 and 10. The boxes are subtracted and ten is added when the result is
// zero or less: 7 less 5 is 2, 3 less 5 is -2 and becomes 8, and 1 less 1 is 0 and becomes 10.
TEST_F(FestivalBoxTest, TheGuaranteeCountsACycleOfTenBoxes) {
    struct Case {
        int count, boxes, after;
    };
    const Case cases[] = {{1, 1, 10}, {2, 1, 1}, {10, 1, 9}, {5, 5, 10}, {7, 5, 2}, {3, 5, 8}, {6, 5, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(HalloweenBoxSale::CountAfter(c.count, c.boxes), c.after) << c.count << " after " << c.boxes;
}

// The ladder rule adds a bonus line in percent: 150 gives +2 and 49 gives no line, which matches
// rounding 1.5 and 0.49 to the nearest whole number. Without a rule both lines are hidden as well.
// Frame 1 has its own box picture; frames 2 and 3 share the other.
TEST_F(FestivalBoxTest, TheDetailShowsTheOfferAndOneLadderExtraOnBothLines) {
    struct Case {
        const char* name;
        std::optional<int> incomeAdd;
        int frame;
        const char* line;  // null: both hidden
        const char* sprite;
    };
    const Case cases[] = {
        {"150 %", 150, 1, "+2 en:Grade Reward", "chest/box_11"},
        {"49 %", 49, 2, nullptr, "chest/box_10"},
        {"no rule", std::nullopt, 3, nullptr, "chest/box_10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rule is global, so it is cleared before each case; otherwise the last one would
        // still see the 49 % rule.
        DataCache::Instance().currentRule.reset();
        if (c.incomeAdd) {
            DataCache::Instance().currentRule = LadderRule{};
            DataCache::Instance().currentRule->income_add = *c.incomeAdd;
        }
        engine::GameObject* root = OpenInfo(FestivalOffer(4, c.frame, 6, 15));
        EXPECT_EQ(UiDriver::ReadText(root, "Bg/coinNum"), "400");
        EXPECT_EQ(UiDriver::ReadText(root, "Bg/btnOpen/price"), "50");
        EXPECT_EQ(UiDriver::ReadText(root, "Bg/btnOpen5/price_5"), "1,225");
        EXPECT_EQ(UiDriver::ReadText(root, "Bg/redTxt"), Red(6));
        EXPECT_EQ(UiDriver::ReadText(root, "Bg/discountObj/discountTxt"), "15% OFF");
        EXPECT_EQ(SpriteAt(root, "Bg/boxAnim/boxImg"), c.sprite);
        // The rare and epic lines must agree, both in being shown and in their text.
        for (const char* path : {"Bg/ladder_rareNum", "Bg/ladder_epicNum"}) {
            EXPECT_EQ(ActiveAt(root, path), c.line != nullptr) << path;
            if (c.line) {
                EXPECT_EQ(UiDriver::ReadText(root, path), c.line) << path;
            }
        }
        ui().Close(UIWindowName::HalloweenPackInfo, false, false);
        FrameDriver::Step(2);
    }
}

// The card stays open after a purchase and must refresh itself. The reply offers 999 coins on
// purpose: the reveal shows that number, but the balance grows by the offer's 400.
TEST_F(FestivalBoxTest, OneBoxFromACardTakesTheCashAddsTheOffersCoinsAndRevealsByFrame) {
    struct Case {
        int frame;
        BoxLevel level;
        const char* event;
        int rewardCash;
    };
    const Case cases[] = {{1, BoxLevel::Theam, "Christmas_1box", 0},
                          {2, BoxLevel::General, "general_1box", 8}};
    // The request log is kept across cases, so the expected total keeps rising.
    size_t bought = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        server.SetReply(kOne, OneBox(999, c.rewardCash));
        UserData::GetInstance().SetCash(500, true);
        UserData::GetInstance().SetCoin(1000, true);
        // Emptied for each case, so the exact number of events can be checked below.
        fakes->analytics.resourceEvents.clear();
        // The second offer has the other frame and is not bought, which lets the test see that its
        // counter drops as well.
        List({FestivalOffer(3, c.frame, 1), FestivalOffer(4, c.frame == 1 ? 2 : 1, 2)});
        engine::GameObject* card = Card(c.frame == 1 ? "HalloweenBoxPanel" : "GeneralBoxPanel");
        BusRecorder red({MessageDefine::Msg_RedCountChange});
        ASSERT_TRUE(UiDriver::Click(card, "btnOpen"));
        ASSERT_TRUE(Answered(kOne, ++bought));
        EXPECT_EQ(server.RequestsTo(kOne).back().Field("id"), "3");
        ASSERT_TRUE(Settle([] { return Entered(UIWindowName::OpenBox); }));
        auto* open = dynamic_cast<OpenBoxWindow*>(ui().GetWindow(UIWindowName::OpenBox));
        EXPECT_EQ(open->box, c.level);
        EXPECT_EQ(open->rewardData.coin, 999) << "the reveal shows the reward as sent";
        // Taken from the reply's current_cash. In the second case the reward holds 8 cash, and the
        // balance is still 450, not 458.
        EXPECT_EQ(UserData::GetInstance().GetCash(), 450);
        EXPECT_EQ(UserData::GetInstance().GetCoin(), 1400) << "the offer's gold";
        EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(101), 1u);
        EXPECT_EQ(DesignCount(c.event), 1u);
        // Both go down by one box: 1 wraps round to 10 and 2 becomes 1.
        EXPECT_EQ(Counts(), (std::vector<int>{10, 1})) << "both offers' counters";
        EXPECT_EQ(red.Count(), 1u);
        EXPECT_EQ(UiDriver::ReadText(card, "redTxt"), Red(10)) << "the line refilled";
        EXPECT_TRUE(card->ActiveSelf()) << "the card stays";
        const auto& events = fakes->analytics.resourceEvents;
        // Spending 50 is always reported, and cash found in the box adds a second event.
        ASSERT_EQ(events.size(), c.rewardCash > 0 ? 2u : 1u);
        EXPECT_EQ(events[0].flow, ResourceFlow::Sink);
        EXPECT_EQ(events[0].amount, 50);
        if (c.rewardCash > 0) {
            EXPECT_EQ(events[1].amount, c.rewardCash);
        }
        ui().CloseAllWindow(false, false);
        engine::Destroy(card);
        FrameDriver::Step(2);
    }
}

// Buying from the detail closes it and opens the batch window, which needs the coins from before
// the purchase while the player's balance already holds the new total.
TEST_F(FestivalBoxTest, FiveBoxesFromTheDetailTakeBothBalancesAndOpenTheBatch) {
    server.SetReply(kFive, FiveBoxes());
    // Exactly the price of five boxes, so this is the smallest balance that may buy. The price
    // would leave 0; the 275 checked below shows that the server's balance is the one kept.
    UserData::GetInstance().SetCash(1225, true);
    List({FestivalOffer(3, 1, 7), FestivalOffer(4, 2, 3)});
    OpenInfo(FestivalOffer(3, 1, 7));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::HalloweenPackInfo), "Bg/btnOpen5"));
    ASSERT_TRUE(Answered(kFive, 1));
    EXPECT_EQ(server.RequestsTo(kFive).back().Field("id"), "3");
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::OpenBatchBox); }));
    auto* batch = dynamic_cast<OpenBatchBoxWindow*>(ui().GetWindow(UIWindowName::OpenBatchBox));
    EXPECT_EQ(batch->box, BoxLevel::Theam);
    EXPECT_EQ(batch->UserCoin, 1000) << "the coins before the purchase";
    EXPECT_EQ(batch->rewardList.list.size(), 5u);
    EXPECT_FALSE(Showing(UIWindowName::HalloweenPackInfo));
    EXPECT_EQ(UserData::GetInstance().GetCash(), 275);
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 1500);
    // Five boxes count for both offers: 7 becomes 2, and 3 wraps round to 8.
    EXPECT_EQ(Counts(), (std::vector<int>{2, 8}));
    EXPECT_EQ(DesignCount("Christmas_5box"), 1u);
    const auto& events = fakes->analytics.resourceEvents;
    ASSERT_EQ(events.size(), 1u) << "only the sink";
    EXPECT_EQ(events[0].flow, ResourceFlow::Sink);
    EXPECT_EQ(events[0].amount, 1225);
}

// First a balance one short of the price, then a refused purchase that the player could afford.
TEST_F(FestivalBoxTest, ShortCashGoesToTheCashShopAndAFailureChangesNothing) {
    BusRecorder pages({MessageDefine::Msg_HomeShowPage});
    UserData::GetInstance().SetCash(1224, true);
    List({FestivalOffer(3, 1, 7)});
    OpenInfo(FestivalOffer(3, 1, 7));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::HalloweenPackInfo), "Bg/btnOpen5"));
    EXPECT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::HalloweenPackInfo); }));
    // The home page is told by message to show the shop, while the static gotoPage selects the
    // cash page within it.
    EXPECT_EQ(CoinShopWindow::gotoPage, ShopPageEnum::Cash);
    EXPECT_EQ(pages.Values<HomePageEnum>(), std::vector<HomePageEnum>{HomePageEnum::Shop});

    // The single box costs 50, which 1224 covers, so this time the request goes out and the server
    // refuses it.
    server.SetReply(kOne, Refused("2"));
    engine::GameObject* card = Card();
    ASSERT_TRUE(UiDriver::Click(card, "btnOpen"));
    ASSERT_TRUE(Answered(kOne, 1));
    const std::vector<std::string> dialog = DialogTexts(UIWindowName::TipsDoubleButton);
    ASSERT_EQ(dialog.size(), 3u);
    EXPECT_EQ(dialog[1], "Cancel");
    EXPECT_EQ(dialog[2], "Retry");
    // After the refusal the counter, both balances and the owned cards must be just as they were.
    EXPECT_EQ(Counts(), std::vector<int>{7});
    EXPECT_EQ(UserData::GetInstance().GetCash(), 1224);
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 1000);
    EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(101), 0u);
    // The server would still refuse, so only the second request is checked, not a completed
    // purchase.
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/rightButton");
    ASSERT_TRUE(Answered(kOne, 2)) << "Retry buys again";
}

}  // namespace
}  // namespace game
