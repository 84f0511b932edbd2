/*
 * Runs the shop page's cash and coin sections and the floating cash window against a fake store
 * and a fake server, from the tap on a pack to the balances, journal and notices that result. The
 * first fixture fills the product tables and builds the page; the cash packs can be bought once
 * CashInfo has played the sync service's answer. A cash purchase goes to the store and then to the
 * server for verification, while a coin purchase goes straight to the server. The floating
 * window's fixture extends the first, so both cash views hear the same bus messages.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FileStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/AppChannel.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/store/PurchaseDataCache.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
#include "src/shop/store/CoinShopCashCell.h"
#include "src/shop/store/CoinShopCashPanel.h"
#include "src/shop/store/CoinShopWindow.h"
#include "src/shop/store/FloatCashWindow.h"
#include "tests/src/shop/ShopFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::PurchaseOutcome;
using testing_support::UiDriver;
using Reply = FakeGameServer::Reply;

// The product id of remove-ads, used both as its key in the price table and as the sku the store
// receives.
constexpr const char* kAds = "varnholt.verararo.free.game.android.ads.199";
// Under the cash root, child 0 is the remove-ads item and child k is pack k. Under the coin root
// there is no such item, so child i is pack i + 1: coin child 2 is pack 3.
constexpr const char* kCash = "CashPanel/content/root";
constexpr const char* kCoin = "CoinPanel/root";

using game::Bus;

// Six cash packs (pack 1 at 19.99, pack 2 with a sku the price table lacks, pack 3 "hot") and six coin packs.
class ShopSectionsTest : public shop_test::ShopTest {
protected:
    // The tables are filled before BuildShopPage, so whatever the page reads while it is created
    // is already in place.
    void SetUp() override {
        ShopTest::SetUp();
        GameData& data = GameData::GetInstance();
        for (int id = 1; id <= 6; ++id) {
            CashConfig pack;
            pack.id = id;
            // Apart from pack 1 the price is the id less a cent, 2.99 for pack 3. The price table
            // below says "$3.99" for the same pack, so a label reveals which of the two it was
            // taken from.
            pack.price = id == 1 ? 19.99 : id * 1.0 - 0.01;
            // Gives 1250 for pack 1 up to 6250 for pack 6: all different, and all large enough to
            // need a thousands separator.
            pack.real_num = 1000 * id + 250;
            pack.android_id = "cash." + std::to_string(id);
            pack.ios_id = "ios.cash." + std::to_string(id);
            pack.hot = id == 3 ? "hot" : "";
            pack.product_name = "pack " + std::to_string(id);
            data.CashData[id] = pack;
            if (id != 2) data.PurchaseData[pack.android_id].price = "$" + std::to_string(id) + ".99";
            // The second value is the price in cash and the third the coins granted, so pack 2
            // costs 20 cash and gives 2000 coins.
            data.CoinData[id] = CoinConfig{id, 10 * id, 1000 * id, id == 2 ? "hot" : ""};
        }
        data.PurchaseData[kAds].price = "$1.99";
        // A tap goes through to verification unless a test queues another outcome first.
        fakes->store.SetDefaultOutcome(PurchaseOutcome::Success);
        page = BuildShopPage();
        ASSERT_NE(page, nullptr);
        content = page->FindChild("scroll/viewport/Content");
        ASSERT_NE(content, nullptr);
        Step(2);
    }

    // The sync service's answer: entry 0 with `restore`, `doubled` packs doubled.
    void CashInfo(bool ok, bool restore = false, std::vector<int> doubled = {}) {
        // A failed answer leaves the cache and isBuyAds as they were and just sends the message.
        // On success both are written before the message goes out, since its listeners act on
        // them. Ids in doubled count from 1 and must lie within 1 to 6: id 1 marks entries[0],
        // which also carries the restore state.
        if (ok) {
            std::vector<CashShopData> entries(6);
            for (int id : doubled) entries[id - 1].is_double = true;
            entries[0].restore_status = restore;
            DataCache::Instance().cashData = entries;
            GameData::isBuyAds = restore;
        }
        Bus().RunListener(MessageDefine::Msg_RequestCashInfoComplete, ok);
        Step(2);
    }
    // The coins sit at the bottom of the page.
    void ScrollToCoins() {
        // Position 0 is the lower end of the scroll range. The coin tests scroll here before they
        // read or tap a coin pack.
        page->FindChild("scroll")->GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
    }
    engine::GameObject* Child(const char* container, int i) {
        return content->FindChild(container)->Child(i);
    }
    std::string Text(const char* container, int i, const char* part) {
        return UiDriver::ReadText(Child(container, i), part);
    }
    bool Active(const char* container, int i, const char* part = "") {
        return UiDriver::Find(Child(container, i), part)->ActiveSelf();
    }
    // Taps a cash child's buy button; the store answers and the verification reaches the server.
    void BuyCash(int child) {
        // Comparing with the earlier count lets the helper be used after previous purchases. It
        // waits for "purchase/cash", so it does not suit a channel that verifies elsewhere, such
        // as OPPO. A failed ASSERT leaves just this helper, and the calling test carries on.
        const size_t before = server.RequestsTo("purchase/cash").size();
        ASSERT_TRUE(UiDriver::Click(Child(kCash, child), "btnBuy"));
        ASSERT_TRUE(
            FrameDriver::PumpUntil([&] { return server.RequestsTo("purchase/cash").size() > before; }));
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        Step(3);
    }
    // Gives -1 when the pop-up is missing or not showing, and then does not write to type. Passing
    // no pointer is fine when the amount alone matters.
    int AddCurrencyAmount(CurrencyAnimType* type = nullptr) {
        auto* pop =
            dynamic_cast<AddCurrencyWindow*>(UIManager::Instance()->GetWindow(UIWindowName::AddCurrency));
        if (!pop || !Showing(UIWindowName::AddCurrency)) return -1;
        if (type) *type = pop->AnimType;
        return pop->AddNum;
    }
    // The journal's cash of its last entry when the verification arrives.
    void RecordJournalAtVerification(Reply reply) {
        // The file is read while the verification is being answered, which shows that the entry
        // was on disk before the request arrived. Afterwards is too late to look, since a
        // successful verification erases the entry.
        server.SetHandler("purchase/cash", [this, reply](const FakeGameServer::Request&) {
            std::ifstream in(engine::FileStore::FullPath("/purchase_p7.txt"));
            // Parsing is told not to throw: a missing or broken file gives a discarded value, and
            // journaledCash then keeps its -1.
            const auto journal =
                nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
            // The handler may run on another thread than the test, so the tests take the same lock
            // to read the value.
            std::lock_guard<std::mutex> hold(lock);
            if (!journal.is_discarded() && !journal["list"].empty())
                journaledCash = journal["list"].back()["cashNum"];
            return reply;
        });
    }

    engine::GameObject* page = nullptr;
    engine::GameObject* content = nullptr;  // the page's sections
    std::mutex lock;
    // Guarded by lock; -1 means that no journal entry was seen.
    int journaledCash = -1;
};

// Covers the placeholder before the first answer, the labels of the cells, and the place that
// remove-ads and pack 6 share.
TEST_F(ShopSectionsTest, CashSectionShowsThePacksAndTheRemoveAdsItemByTheServerState) {
    EXPECT_FALSE(content->FindChild("CashPanel/content")->ActiveSelf()) << "the placeholder until the answer";
    EXPECT_TRUE(content->FindChild("CashPanel/waiting")->ActiveSelf());
    CashInfo(true, false, {1});
    EXPECT_TRUE(content->FindChild("CashPanel/content")->ActiveSelf());
    EXPECT_FALSE(content->FindChild("CashPanel/waiting")->ActiveSelf());
    EXPECT_EQ(Text(kCash, 0, "btnBuy/price"), "$1.99");
    // Pack 6 shares its place with the remove-ads item: hidden, it draws when it first shows.
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Text(kCash, k, "num"),
                  engine::NumberFormat::Format("{0:N0}", 1000 * k + 250, ProjectConst::GetCurrentCulture()));
        // Pack 2 has no entry in the price table, so its label falls back to the fixed text "not
        // key".
        EXPECT_EQ(Text(kCash, k, "btnBuy/price"), k == 2 ? "not key" : "$" + std::to_string(k) + ".99");
        EXPECT_EQ(Active(kCash, k, "frame"), k == 1) << "the double-first mark";
        EXPECT_EQ(Active(kCash, k, "hot"), k == 3);
    }
    // The bonus equals the pack's own cash, 1250, so a doubled purchase yields 2500.
    EXPECT_EQ(Text(kCash, 1, "frame/bonus"), "+1,250");

    struct Case {
        bool restore;
        bool adsShown, sixShown;
    };
    // Goes from not owned to owned and back, so the swap is checked in both directions on cells
    // that already exist.
    for (const Case c : {Case{false, true, false}, Case{true, false, true}, Case{false, true, false}}) {
        SCOPED_TRACE(c.restore ? "remove-ads owned" : "remove-ads not owned");
        CashInfo(true, c.restore);
        EXPECT_EQ(Active(kCash, 0), c.adsShown);
        EXPECT_EQ(Active(kCash, 6), c.sixShown);
    }
    CashInfo(true, true);
    EXPECT_EQ(Text(kCash, 6, "num"), "6,250");
    EXPECT_EQ(Text(kCash, 6, "btnBuy/price"), "$6.99");
}

// Follows one section through a failed answer, two good ones, hiding and showing again. Cells take
// their double mark from the first good answer; a later one does not redraw it.
TEST_F(ShopSectionsTest, CashCellsAreMadeOnceAndTheFetchIsRepeatedOnlyWhileVisible) {
    BusRecorder asks({MessageDefine::Msg_RequestCashInfo});
    CashInfo(false);
    // Together with the two frames inside CashInfo this stays short of one second. The next 0.2 s
    // carry the time past it, and the repeat has to fall there.
    FrameDriver::RunFor(0.9f);
    EXPECT_EQ(asks.Count(), 0u) << "not before 1 s";
    FrameDriver::RunFor(0.2f);
    EXPECT_EQ(asks.Count(), 1u);

    CashInfo(true, false, {1});
    CashInfo(true, false, {2});
    EXPECT_TRUE(Active(kCash, 1, "frame")) << "a second fetch leaves the cells alone";
    EXPECT_FALSE(Active(kCash, 2, "frame"));

    page->SetActive(false);
    // Cleared after hiding, so the count covers just what happens while the page is inactive.
    asks.Clear();
    CashInfo(false);
    // Longer than the one-second wait, so a repeat started by the hidden section would show up
    // here.
    FrameDriver::RunFor(1.5f);
    EXPECT_EQ(asks.Count(), 0u) << "an answer while hidden is ignored";
    page->SetActive(true);
    Step(1);
    // Showing the page asks at once, without the delay of a repeat, and the placeholder is back
    // until the next answer.
    EXPECT_EQ(asks.Count(), 1u) << "each showing asks again";
    EXPECT_FALSE(content->FindChild("CashPanel/content")->ActiveSelf());
}

// Follows one doubled pack through store, journal, verification, balance, pop-up and analytics.
// The balance becomes the reply's 9000, while journal and pop-up hold the pack's 2 * 1250 = 2500.
TEST_F(ShopSectionsTest, BuyingADoubledPackGrantsAndJournalsTwiceItsCashAndTheMarkGoes) {
    CashInfo(true, false, {1});
    UserData::GetInstance().SetCoin(5, true);
    // Has to be installed before the tap, because the verification follows the store's success
    // without a further step by the test.
    RecordJournalAtVerification(Reply::Ok({{"current_coin", 5}, {"current_cash", 9000}}));
    BuyCash(1);

    ASSERT_EQ(fakes->store.Purchases().size(), 1u);
    const PayRequest& pay = fakes->store.Purchases()[0];
    EXPECT_EQ(pay.sku, "cash.1") << "the Android product";
    EXPECT_TRUE(pay.consumable);
    EXPECT_EQ(PurchaseDataCache::curPayId, 1);
    {
        std::lock_guard<std::mutex> hold(lock);
        EXPECT_EQ(journaledCash, 2 * 1250);
    }
    EXPECT_EQ(server.RequestsTo("purchase/cash")[0].Field("identifier"), "cash.1");
    EXPECT_EQ(UserData::GetInstance().GetCash(), 9000);
    CurrencyAnimType type{};
    EXPECT_EQ(AddCurrencyAmount(&type), 2 * 1250);
    EXPECT_EQ(type, CurrencyAnimType::Cash);
    bool counted = false;
    // Other resource events may be recorded as well, so the loop looks for one matching income
    // event rather than for an exact list.
    for (const ResourceEvent& e : fakes->analytics.resourceEvents)
        counted = counted || (e.flow == ResourceFlow::Source && e.itemId == "cash.1");
    EXPECT_TRUE(counted) << "the purchase analytics ran";
    EXPECT_FALSE(Active(kCash, 1, "frame")) << "the mark is gone";
}

// This channel verifies at an address of its own, so the test taps directly instead of calling
// BuyCash.
TEST_F(ShopSectionsTest, TheStoreGetsThePriceInCents) {
    GameData::GetInstance().projectConfig.Channel = AppChannel::OPPO;
    CashInfo(true);
    server.SetReply("purchase/oppo/verification", Reply::Ok({{"current_coin", 0}, {"current_cash", 10}}));
    ASSERT_TRUE(UiDriver::Click(Child(kCash, 1), "btnBuy"));
    Step(2);
    ASSERT_EQ(fakes->store.Purchases().size(), 1u);
    // 19.99 has no exact binary form, and cutting off the decimals after multiplying by 100 could
    // give 1998. The expected 1999 requires proper rounding.
    EXPECT_EQ(fakes->store.Purchases()[0].amount, 1999) << "19.99 in cents";
}

// A phone buys its own store's product; the desktop stands in for a phone of the build's channel and buys
// the product whose price it shows.
TEST_F(ShopSectionsTest, EachDeviceBuysItsStoresProductAndTheDesktopThatOfItsChannel) {
    using engine::RuntimePlatform;
    // On a phone the platform alone decides: an iPhone buys "ios.cash.1" even in a GooglePlay
    // build. With platform Other the channel decides, so AppStore gives the iOS product and
    // GooglePlay the Android one.
    const struct {
        RuntimePlatform platform;
        AppChannel channel;
        const char* sku;
    } cases[] = {
        {RuntimePlatform::Android, AppChannel::GooglePlay, "cash.1"},
        {RuntimePlatform::Android, AppChannel::OPPO, "cash.1"},
        {RuntimePlatform::IPhone, AppChannel::GooglePlay, "ios.cash.1"},
        {RuntimePlatform::Other, AppChannel::GooglePlay, "cash.1"},
        {RuntimePlatform::Other, AppChannel::AppStore, "ios.cash.1"},
    };
    const CashConfig& pack = GameData::GetInstance().CashData.at(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.platform)) + " on " + AppChannelName(c.channel));
        engine::Application::SetPlatform(c.platform);
        GameData::GetInstance().projectConfig.Channel = c.channel;
        EXPECT_EQ(CoinShopCashCell::StoreSku(pack), c.sku);
        // The match between the shown and the bought product is checked for the desktop alone; the
        // phone cases check just the product bought.
        if (c.platform == RuntimePlatform::Other) {
            EXPECT_EQ(CoinShopCashCell::PriceSku(pack), c.sku) << "the product it shows the price of";
        }
    }
    // The platform is global, and other tests here expect the Android product "cash.1".
    engine::Application::SetPlatform(RuntimePlatform::Android);
}

// The reply carries zero for both balances while the player holds 40 and 30. Keeping those shows
// that a remove-ads reply is not applied to the balances.
TEST_F(ShopSectionsTest, RemoveAdsIsBoughtOnceAndChangesNoBalance) {
    CashInfo(true);
    UserData::GetInstance().SetCash(40, true);
    UserData::GetInstance().SetCoin(30, true);
    RecordJournalAtVerification(Reply::Ok({{"current_coin", 0}, {"current_cash", 0}}));
    BuyCash(0);

    ASSERT_EQ(fakes->store.Purchases().size(), 1u);
    EXPECT_EQ(fakes->store.Purchases()[0].sku, kAds);
    // Remove-ads is a lasting purchase, which is also what allows the store to restore it later.
    EXPECT_FALSE(fakes->store.Purchases()[0].consumable);
    ASSERT_TRUE(Entered(UIWindowName::TipsSingleButton));
    EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/contentTxt"), Translate("RESTORE_success"));
    // The item gives way to pack 6 directly after the purchase; no new answer from the sync
    // service is played in between.
    EXPECT_FALSE(Active(kCash, 0));
    EXPECT_TRUE(Active(kCash, 6));
    EXPECT_TRUE(GameData::isBuyAds);
    EXPECT_EQ(UserData::GetInstance().GetCash(), 40);
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 30);
    EXPECT_FALSE(Showing(UIWindowName::AddCurrency));
}

// Three attempts in a row: the store does not own the item, the store owns it, and the game
// already knows it is owned. The first two reach the store, the third ends before it.
TEST_F(ShopSectionsTest, TheRestoreButtonRestoresRemoveAdsOnceOwnedByTheStoreAndAsksNothingOnceOwnedHere) {
    CashInfo(true);
    engine::GameObject* panel = content->FindChild("CashPanel");
    ASSERT_NE(panel, nullptr);
    // Nothing comes back from the store here, so the panel must stay usable rather than wait.
    ASSERT_TRUE(UiDriver::Click(panel, "btnRestore"));
    Step(2);
    EXPECT_EQ(fakes->store.Restores(), std::vector<std::string>{kAds});
    EXPECT_FALSE(GameData::isBuyAds) << "a store without the purchase answers nothing";
    EXPECT_TRUE(panel->GetComponent<engine::CanvasGroup>()->Interactable()) << "nothing waits for an answer";

    fakes->store.SetOwned(kAds, true);
    // A restored item passes through the same "purchase/cash" verification as a bought one, so
    // that reply has to be ready.
    RecordJournalAtVerification(Reply::Ok({{"current_coin", 0}, {"current_cash", 0}}));
    const size_t before = server.RequestsTo("purchase/cash").size();
    ASSERT_TRUE(UiDriver::Click(panel, "btnRestore"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return server.RequestsTo("purchase/cash").size() > before; }));
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    Step(3);
    ASSERT_TRUE(Entered(UIWindowName::TipsSingleButton));
    EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/contentTxt"), Translate("RESTORE_success"));
    EXPECT_TRUE(GameData::isBuyAds);
    EXPECT_FALSE(Active(kCash, 0));
    EXPECT_TRUE(Active(kCash, 6));
    // Calls the handler itself, so the result does not depend on whether the button can still be
    // clicked.
    panel->GetComponent<CoinShopCashPanel>()->OnClickRestore();
    Step(2);
    EXPECT_EQ(fakes->store.Restores().size(), 2u) << "owned: the store is not asked again";
}

// The switch answers "0" in both rounds. KESTA must refuse before the store is called, while
// GooglePlay must reach the store in spite of that answer.
TEST_F(ShopSectionsTest, OnlyTheKestaChannelAsksThePaySwitch) {
    fakes->native.SetAnswer(native::kSwitchState, "0");
    struct Case {
        AppChannel channel;
        bool refused;
    };
    for (const Case c : {Case{AppChannel::KESTA, true}, Case{AppChannel::GooglePlay, false}}) {
        SCOPED_TRACE(static_cast<int>(c.channel));
        GameData::GetInstance().projectConfig.Channel = c.channel;
        UIManager::Instance()->CloseAllWindow();
        // Cleared in every round so that a purchase left open cannot block the next tap.
        SDKManager::purchasing = false;
        // With no answer from the store the purchase stops there, so no verification or pop-up
        // follows.
        fakes->store.QueueOutcomes({PurchaseOutcome::NoAnswer});
        const size_t before = fakes->store.Purchases().size();
        // The refused round makes no store call, so before is 0 in both rounds and the answer is
        // played twice. The second one meets cells that already exist.
        if (before == 0) CashInfo(true);
        ASSERT_TRUE(UiDriver::Click(Child(kCash, 1), "btnBuy"));
        Step(2);
        EXPECT_EQ(fakes->store.Purchases().size(), before + (c.refused ? 0 : 1));
        if (c.refused) {
            ASSERT_TRUE(Entered(UIWindowName::TipsSingleButton));
            // This notice and its button are compared with fixed text, not with a Translate
            // result.
            EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/contentTxt"), "该计费暂不可用！");
            EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/Button/ButtonTxt"), "确定");
        }
    }
}

// ---- Coins.

TEST_F(ShopSectionsTest, CoinPacksNeedTheirPriceInCashElseThePageMovesToTheCashSection) {
    ScrollToCoins();
    Step(2);
    server.SetReply("purchase/coin", Reply::Ok({{"current_coin", 4000}, {"current_cash", 0}}));
    // Child 1 is pack 2, with 2000 coins for 20 cash.
    EXPECT_EQ(Text(kCoin, 1, "num"), "2,000");
    EXPECT_EQ(Text(kCoin, 1, "btnBuy/price"), "20");
    EXPECT_TRUE(Active(kCoin, 1, "hot"));
    EXPECT_FALSE(Active(kCoin, 0, "hot"));
    struct Case {
        int64_t cash;
        bool bought;
    };
    // The two values sit on either side of the limit: 19 is one short, and 20 is exactly the price
    // and must be enough.
    for (const Case c : {Case{19, false}, Case{20, true}}) {
        SCOPED_TRACE(c.cash);
        UserData::GetInstance().SetCash(c.cash, true);
        CoinShopWindow::gotoPage = ShopPageEnum::Normal;
        BusRecorder shows({MessageDefine::Msg_HomeShowPage});
        const size_t before = server.RequestsTo("purchase/coin").size();
        ASSERT_TRUE(UiDriver::Click(Child(kCoin, 1), "btnBuy"));
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        Step(2);
        // Too little cash must be noticed before anything is sent. In that case one page message
        // goes out and gotoPage names the cash section; a purchase causes neither.
        EXPECT_EQ(server.RequestsTo("purchase/coin").size(), before + (c.bought ? 1 : 0));
        EXPECT_EQ(shows.Count(), c.bought ? 0u : 1u);
        EXPECT_EQ(CoinShopWindow::gotoPage, c.bought ? ShopPageEnum::Normal : ShopPageEnum::Cash);
        if (c.bought) {
            // The request names the pack's id, 2, not its position in the container, 1.
            EXPECT_EQ(server.RequestsTo("purchase/coin").back().Field("purchase_id"), "2");
        }
    }
}

// Child 2 is pack 3: 3000 coins for 30 cash. Both cases start from 100 coins and 50 cash, so a
// refusal must leave exactly these values.
TEST_F(ShopSectionsTest, ACoinPurchaseTakesBothBalancesFromTheReplyAndARefusalNeither) {
    ScrollToCoins();
    Step(2);
    struct Case {
        const char* name;
        Reply reply;
        int64_t coin, cash;
    };
    const Case cases[] = {
        {"granted", Reply::Ok({{"current_coin", 7777}, {"current_cash", 3}}), 7777, 3},
        {"refused", Reply::Json(R"({"code":"5","success":"false"})"), 100, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIManager::Instance()->CloseAllWindow();
        Step(2);
        // The events pile up in the fake, so they are emptied to let each case count its own.
        fakes->analytics.resourceEvents.clear();
        UserData::GetInstance().SetCoin(100, true);
        UserData::GetInstance().SetCash(50, true);
        server.SetReply("purchase/coin", c.reply);
        ASSERT_TRUE(UiDriver::Click(Child(kCoin, 2), "btnBuy"));
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        Step(3);
        EXPECT_EQ(UserData::GetInstance().GetCoin(), c.coin);
        EXPECT_EQ(UserData::GetInstance().GetCash(), c.cash);
        EXPECT_FALSE(Showing(UIWindowName::Waiting));
        // 100 coins is the untouched starting value and thus marks the refused case, which shows a
        // notice and records no spending.
        if (c.coin == 100) {
            EXPECT_TRUE(Entered(UIWindowName::TipsSingleButton));
            EXPECT_FALSE(Showing(UIWindowName::AddCurrency));
            EXPECT_TRUE(fakes->analytics.resourceEvents.empty());
            continue;
        }
        CurrencyAnimType type{};
        // The pop-up shows the pack's 3000, not the rise from 100 to the reply's 7777.
        EXPECT_EQ(AddCurrencyAmount(&type), 3000);
        EXPECT_EQ(type, CurrencyAnimType::Coin);
        ASSERT_EQ(fakes->analytics.resourceEvents.size(), 1u);
        const ResourceEvent& sink = fakes->analytics.resourceEvents[0];
        EXPECT_EQ(sink.flow, ResourceFlow::Sink);
        EXPECT_EQ(sink.currency, "cash");
        // The event records what was spent, the pack's 30 cash, and not the coins received.
        EXPECT_EQ(sink.amount, 30);
        EXPECT_EQ(sink.itemType, "coinItem");
        EXPECT_EQ(sink.itemId, "buyCoin");
    }
}

// One tap is one charge: a purchase whose reply is lost is never sent again blind. The balances are asked
// first; Retry is offered only when they show the purchase did not land.
TEST_F(ShopSectionsTest, ACoinPurchaseLostInTransportIsNeverResentAndRetryComesOnlyWhenItDidNotLand) {
    // Pack 1 costs 10 cash, so the balance check tells the cases apart: 1000 means it was not
    // charged, 990 that it was, and a failed check leaves it open. After the table come the retry
    // itself and the case without a network.
    ScrollToCoins();
    Step(2);
    struct Case {
        const char* name;
        Reply balances;  // the answer to the balance check
        bool retry;      // Retry offered
        bool landed;     // the coins fly in without another request
    };
    const Case cases[] = {
        {"unchanged", Reply::Ok({{"current_coin", 100}, {"current_cash", 1000}}), true, false},
        {"landed", Reply::Ok({{"current_coin", 2100}, {"current_cash", 990}}), false, true},
        {"unknown", Reply::Status(500), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIManager::Instance()->CloseAllWindow();
        Step(2);
        UserData::GetInstance().SetCoin(100, true);
        UserData::GetInstance().SetCash(1000, true);
        server.SetReply("purchase/coin", Reply::Status(504));
        server.SetReply("reward/freeCoin/info", c.balances);
        const size_t sent = server.RequestsTo("purchase/coin").size();
        const size_t checks = server.RequestsTo("reward/freeCoin/info").size();
        ASSERT_TRUE(UiDriver::Click(Child(kCoin, 0), "btnBuy"));
        // Any of the three windows ends the wait, so a wrong outcome fails at the checks below
        // with its case name instead of running into the limit.
        ASSERT_TRUE(FrameDriver::PumpUntil([&] {
            return Showing(UIWindowName::TipsDoubleButton) || Showing(UIWindowName::TipsSingleButton) ||
                   Showing(UIWindowName::AddCurrency);
        }));
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        Step(3);
        // Counts are compared with those taken before the tap, because requests from earlier cases
        // remain in the server's list.
        EXPECT_EQ(server.RequestsTo("purchase/coin").size(), sent + 1) << "one tap, one purchase";
        EXPECT_EQ(server.RequestsTo("reward/freeCoin/info").size(), checks + 1) << "the balances are asked first";
        EXPECT_FALSE(Showing(UIWindowName::Waiting));
        EXPECT_EQ(Showing(UIWindowName::TipsDoubleButton), c.retry);
        EXPECT_EQ(Showing(UIWindowName::AddCurrency), c.landed);
        // When the purchase landed, the cash comes from the balance check, as the purchase itself
        // never got a usable reply.
        EXPECT_EQ(UserData::GetInstance().GetCash(), c.landed ? 990 : 1000);
        // When the check fails too, neither Retry nor a reward may appear. The player gets a
        // notice with a single Continue button.
        if (!c.retry && !c.landed) {
            ASSERT_TRUE(Entered(UIWindowName::TipsSingleButton));
            EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/Button/ButtonTxt"), Translate("Continue"));
        }
    }

    // Retry, offered once the purchase is known not to have landed, buys again.
    ASSERT_TRUE(Entered(UIWindowName::TipsSingleButton));
    // The last case of the table leaves its notice open, and it has to go before the next tap.
    UIManager::Instance()->CloseAllWindow();
    Step(2);
    // Purchases still answer 504 from the loop above. Together with unchanged balances this leads
    // to the Retry dialog.
    server.SetReply("reward/freeCoin/info", Reply::Ok({{"current_coin", 100}, {"current_cash", 1000}}));
    ASSERT_TRUE(UiDriver::Click(Child(kCoin, 0), "btnBuy"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Showing(UIWindowName::TipsDoubleButton); }));
    ASSERT_TRUE(Entered(UIWindowName::TipsDoubleButton));
    EXPECT_EQ(DialogText(UIWindowName::TipsDoubleButton, "Bg/leftButton/leftButtonTxt"), Translate("Retry"));
    EXPECT_EQ(DialogText(UIWindowName::TipsDoubleButton, "Bg/rightButton/rightButtonTxt"),
              Translate("Cancel"));
    const size_t before = server.RequestsTo("purchase/coin").size();
    // Swapped before Retry is pressed; with the old reply the second purchase would be lost as
    // well.
    server.SetReply("purchase/coin", Reply::Ok({{"current_coin", 1}, {"current_cash", 990}}));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return UserData::GetInstance().GetCash() == 990; }));
    // Exactly one more request: pressing Retry counts as one new purchase.
    EXPECT_EQ(server.RequestsTo("purchase/coin").size(), before + 1);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::AddCurrency); }));

    // Without a network the player logs in again.
    HttpNetWork::isConnect = false;
    UIManager::Instance()->CloseAllWindow();
    Step(2);
    // The purchase fails again, but with isConnect false the result is the login notice instead of
    // the Retry dialog.
    server.SetReply("purchase/coin", Reply::Status(500));
    BusRecorder relogin({MessageDefine::Msg_ReLogin});
    const size_t offline = server.RequestsTo("purchase/coin").size();
    ASSERT_TRUE(UiDriver::Click(Child(kCoin, 0), "btnBuy"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Showing(UIWindowName::TipsSingleButton); }));
    // Without a connection, too, the tap is sent once and not repeated.
    EXPECT_EQ(server.RequestsTo("purchase/coin").size(), offline + 1);
    ASSERT_TRUE(Entered(UIWindowName::TipsSingleButton));
    EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/contentTxt"),
              Translate("Lose connection,please login!"));
    ASSERT_TRUE(Entered(UIWindowName::TipsSingleButton));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsSingleButton), "Bg/Button"));
    // The login message is sent by the notice's button, so the recorder is read after the click.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return relogin.Count() == 1; }));
}

// ---- The floating cash shop over the shop page.

// The floating shop opened over the shop page, whose cash section has its cells (pack 1 doubled there).
class FloatCashTest : public ShopSectionsTest {
protected:
    // Relative to the floating window's root. There is no remove-ads item here, so child i is pack
    // i + 1, unlike the page's cash section.
    static constexpr const char* kPacks = "Bg/content/root";

    // The page gets its answer, and with it its cells, before the recorder exists. Requests made
    // by then are not counted.
    void SetUp() override {
        ShopSectionsTest::SetUp();
        CashInfo(true, false, {1});
        requests = std::make_unique<BusRecorder>(std::vector<std::string>{MessageDefine::Msg_RequestCashInfo});
    }
    // Undone in the reverse order of SetUp: the recorder goes while the base fixture is still
    // standing.
    void TearDown() override {
        requests.reset();
        ShopSectionsTest::TearDown();
    }
    // Waits until the window exists but not until it has entered, so a test can still see the
    // placeholder and the fade. If the window does not come, both the result and shop are null,
    // and callers must check before using Pack.
    FloatCashWindow* Open() {
        UIManager::Instance()->Show(UIWindowName::FloatCash);
        FrameDriver::RunUntil([] { return UIManager::Instance()->GetWindow(UIWindowName::FloatCash) != nullptr; }, 60);
        auto* w = dynamic_cast<FloatCashWindow*>(UIManager::Instance()->GetWindow(UIWindowName::FloatCash));
        shop = w ? w->GetGameObject() : nullptr;
        return w;
    }
    // Needs a successful Open before it, as shop is used without a check.
    engine::GameObject* Pack(int i) const { return shop->FindChild(kPacks)->Child(static_cast<size_t>(i)); }
    size_t Requests() const { return requests->Count(MessageDefine::Msg_RequestCashInfo); }

    std::unique_ptr<BusRecorder> requests;
    // Belongs to the window, which is destroyed some time after closing. From then on the pointer
    // must not be used until Open has set it again.
    engine::GameObject* shop = nullptr;
};

// The window asks for the pack state itself and repeats after a failure. The first good answer
// creates the cells; later ones, whoever asked for them, leave those cells alone.
TEST_F(FloatCashTest, ThePacksStateIsAskedAtTheFirstFrameAndAfterAFailureAndTheFirstAnswerMakesTheCells) {
    // Both views send the same request message, so an active page would add to the count.
    page->SetActive(false);  // its cash section asks for itself while shown
    FloatCashWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(shop->FindChild("Bg/waiting")->ActiveSelf()) << "the placeholder from creation";
    EXPECT_FALSE(shop->FindChild("Bg/content")->ActiveSelf());
    ASSERT_TRUE(Entered(UIWindowName::FloatCash));
    EXPECT_EQ(Requests(), 1u) << "once, at the first frame";

    // A failed answer asks again a second later, also with the window hidden.
    window->Hide();
    Bus().RunListener(MessageDefine::Msg_RequestCashInfoComplete, false);
    // Stops 0.2 s before the repeat is due; the next 0.3 s end about 0.1 s after it. The second
    // request must fall between the two.
    FrameDriver::RunFor(FloatCashWindow::kRetrySeconds - 0.2f);
    EXPECT_EQ(Requests(), 1u);
    FrameDriver::RunFor(0.3f);
    EXPECT_EQ(Requests(), 2u);
    window->Show();

    CashInfo(true, false, {2, 5});
    EXPECT_FALSE(shop->FindChild("Bg/waiting")->ActiveSelf());
    const engine::GameObject* packs = shop->FindChild(kPacks);
    ASSERT_EQ(window->Cells().size(), packs->ChildCount()) << "every child is a pack, none the remove-ads item";
    for (size_t i = 0; i < packs->ChildCount(); ++i) {
        SCOPED_TRACE(i);
        const CoinShopCashCell* cell = Pack(static_cast<int>(i))->GetComponent<CoinShopCashCell>();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->data.id, static_cast<int>(i) + 1);
        // Ids 2 and 5 were doubled, which are the positions 1 and 4.
        EXPECT_EQ(cell->isDouble, i == 1 || i == 4);
    }
    // Another part asks for the cash state: the open window keeps its cells.
    CashInfo(true, false, {});
    EXPECT_EQ(window->Cells().size(), packs->ChildCount());
    // The later answer doubles nothing, yet pack 2 keeps its mark because its cell was not built
    // again.
    EXPECT_TRUE(Pack(1)->GetComponent<CoinShopCashCell>()->isDouble);
    EXPECT_EQ(Requests(), 2u);
}

TEST_F(FloatCashTest, ItFadesInTakesInputOnlyWhenEnteredOrResumedAndTheBackKeyClosesIt) {
    FloatCashWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // Halfway through the fade the window is visible but must not react to taps yet.
    FrameDriver::RunFor(FloatCashWindow::kFadeSeconds / 2);
    EXPECT_FALSE(window->Interactable()) << "still fading in";
    ASSERT_TRUE(Entered(UIWindowName::FloatCash));
    EXPECT_TRUE(window->Interactable());
    window->Pause();
    EXPECT_FALSE(window->Interactable());
    window->Resume();
    EXPECT_TRUE(window->Interactable());
    // The key stays down for two frames so that the window can notice it, and is released so that
    // later steps do not see it held.
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Step(2);
    engine::Input::KeyUp(engine::KeyCode::Escape);
    EXPECT_FALSE(Showing(UIWindowName::FloatCash));
    // Lets the fade-out finish with a little to spare. Unlike the cached prompts, this window is
    // then gone, and GetWindow returns null.
    FrameDriver::RunFor(FloatCashWindow::kFadeSeconds + 0.1f);
    EXPECT_EQ(UIManager::Instance()->GetWindow(UIWindowName::FloatCash), nullptr) << "destroyed";
}

// The page below and the window above both have cells for pack 1, so one tap could be handled
// twice. The counts of store calls and verifications and the single doubled entry rule that out.
TEST_F(FloatCashTest, APurchaseOverTheShopPageIsSoldJournaledAndVerifiedOnceByTheFloatingShop) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Entered(UIWindowName::FloatCash));
    // The page already had its cells from SetUp; this answer creates those of the floating window,
    // with pack 1 doubled there as well.
    CashInfo(true, false, {1});
    UserData::GetInstance().SetCoin(5, true);
    RecordJournalAtVerification(Reply::Ok({{"current_coin", 7}, {"current_cash", 9000}}));
    ASSERT_TRUE(UiDriver::Click(Pack(0), "btnBuy"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return !server.RequestsTo("purchase/cash").empty(); }));
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    Step(3);

    ASSERT_EQ(fakes->store.Purchases().size(), 1u) << "one store call";
    EXPECT_EQ(fakes->store.Purchases()[0].sku, "cash.1");
    EXPECT_EQ(server.RequestsTo("purchase/cash").size(), 1u) << "one verification";
    {
        std::lock_guard<std::mutex> hold(lock);
        EXPECT_EQ(journaledCash, 2 * 1250) << "one doubled entry";
    }
    EXPECT_TRUE(Journal(&PurchaseRecord::identifier).empty()) << "erased on 200";
    EXPECT_EQ(UserData::GetInstance().GetCash(), 9000);
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 7);
    EXPECT_EQ(AddCurrencyAmount(), 2 * 1250);
    // The bought cell loses its double state, while the page's cell for the same pack keeps its
    // mark.
    EXPECT_FALSE(Pack(0)->GetComponent<CoinShopCashCell>()->isDouble);
    EXPECT_TRUE(Active(kCash, 1, "frame")) << "the shop page's mark is not its to clear";
    EXPECT_NE(UIManager::Instance()->GetWindow(UIWindowName::FloatCash), nullptr) << "left open";
}

// Two separate purchases of pack 3. In the first the payment fails and the shop must leave before
// the notice; in the second the payment succeeds but the server does not accept it, so the journal
// entry must survive.
TEST_F(FloatCashTest, AFailedPaymentClosesTheShopBeforeItsNoticeAndAnUnsettledCodeKeepsTheEntry) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Entered(UIWindowName::FloatCash));
    CashInfo(true);
    // Applies to the next store call; the second purchase gets the default success again.
    fakes->store.QueueOutcomes({PurchaseOutcome::Fail});
    ASSERT_TRUE(UiDriver::Click(Pack(2), "btnBuy"));
    // Ends as soon as the notice exists, so the state read next is that of the moment the notice
    // appears.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return UIManager::Instance()->GetWindow(UIWindowName::TipsSingleButton); }, 60));
    // The window may already be gone or still be fading out. The check accepts a null pointer as
    // well as the Exit and None states.
    BaseWindow* floating = UIManager::Instance()->GetWindow(UIWindowName::FloatCash);
    EXPECT_TRUE(!floating || floating->CurState() == UIWindowState::Exit || floating->CurState() == UIWindowState::None)
        << "the shop is leaving when the notice comes";
    EXPECT_FALSE(Showing(UIWindowName::FloatCash));
    EXPECT_EQ(fakes->store.Purchases().size(), 1u);
    ASSERT_TRUE(Entered(UIWindowName::TipsSingleButton));
    EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/contentTxt"), Translate("Purchase failed!"));
    FrameDriver::RunFor(FloatCashWindow::kFadeSeconds + 0.1f);
    EXPECT_EQ(UIManager::Instance()->GetWindow(UIWindowName::FloatCash), nullptr) << "closed and destroyed";

    UIManager::Instance()->CloseAllWindow();
    Step(2);
    // The first window was destroyed, so Open has to be called again, which also renews shop.
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Entered(UIWindowName::FloatCash));
    // The new window starts without cells and needs an answer of its own before a pack can be
    // tapped.
    CashInfo(true);
    // The request is answered, but with code 9 instead of 200, so the purchase is not settled.
    server.SetReply("purchase/cash", Reply::Json(R"({"code":"9","success":"false"})"));
    ASSERT_TRUE(UiDriver::Click(Pack(2), "btnBuy"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return !server.RequestsTo("purchase/cash").empty(); }));
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    Step(3);
    // The entry must be that of the pack just paid for: child 2 is pack 3, hence "cash.3".
    EXPECT_EQ(Journal(&PurchaseRecord::identifier), std::vector<std::string>{"cash.3"}) << "kept for the restore";
}

}  // namespace
}  // namespace game
