/*
 * Runs the purchase restore window against the loopback server and checks what happens to the
 * player's purchase journal. Each test writes a journal into UserData, sets the server's answer to
 * the verify route, opens the window and pumps frames until Msg_RestoreClose has been recorded.
 * The window works from the back of the journal to the front, so the last record passed to
 * SetJournal is the first one sent. The results are read from three sides: the requests the server
 * received, the pop-ups that entered, and the journal, balances and purchase cache left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/FileStore.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/platform/store/PurchaseDataCache.h"
#include "src/rewards/gifts/GetItemWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
#include "src/shop/purchase/PurchaseJournal.h"
#include "src/shop/purchase/PurchaseRestoreWindow.h"
#include "tests/src/shop/ShopFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using Reply = FakeGameServer::Reply;

constexpr const char* kPurchaseRestoreVerify = "purchase/cash";
const std::string kCashPack = "varnholt.verararo.free.game.android.cash.60";
const std::string kOfferPack = "varnholt.verararo.free.game.android.special.offer.pack.3";

// Builds one journal record for player p7, the user the fixture logs in. The order id is repeated
// in the record, its receipt JSON and its signature, so a test can tell from a request's receipt
// which record was sent. An item of 0 and an empty purchase mean the record has neither, and the
// request then leaves those keys out.
PurchaseRecord Entry(const std::string& identifier, const std::string& order, int item, int cash, int coin,
                     const std::string& purchase = "") {
    PurchaseRecord e;
    e.user_id = "p7";
    e.identifier = identifier;
    e.oder = order;
    // The order is pasted in unescaped, so it must contain no quote or backslash.
    e.json = R"({"orderId":")" + order + R"("})";
    e.signature = "sig-" + order;
    e.item_id = item;
    e.purchase_id = purchase;
    e.cashNum = cash;
    e.coinNum = coin;
    return e;
}

// The restore window over a journal of the fixture's player, each pop-up it opens noted as it enters.
class PurchaseRestoreTest : public shop_test::ShopTest {
protected:
    // The base runs first because it sets up the login and the UI root. The tables are then given
    // the rows that the journals below refer to.
    void SetUp() override {
        ShopTest::SetUp();
        GameData& data = GameData::GetInstance();
        for (int id : {101, 104, 201})
            data.ItemData[id] = Category{id, "equip_" + std::to_string(id), EquipQuality::Epic, 12, 0};
        // Cash rows 1 and 4 have different store ids, and only row 1 matches kCashPack. With
        // curPayId starting at 4, a final value of 1 can only come from the restore finding the
        // row by its identifier.
        data.CashData[1] = CashConfig{};
        data.CashData[1].id = 1;
        data.CashData[1].android_id = kCashPack;
        data.CashData[4] = CashConfig{};
        data.CashData[4].id = 4;
        data.CashData[4].android_id = "varnholt.verararo.free.game.android.cash.330";
        data.OwnItemDic.clear();
        PurchaseDataCache::curPayId = 4;
        closes = std::make_unique<BusRecorder>(std::vector<std::string>{MessageDefine::Msg_RestoreClose});
    }
    // Undoes SetUp in reverse: the recorder goes before the base takes its environment down.
    void TearDown() override {
        closes.reset();
        ShopTest::TearDown();
    }
    // Replaces the whole journal, oldest record first.
    static void SetJournal(std::vector<PurchaseRecord> entries) {
        UserData::GetInstance().purchaseRecordList = PurchaseRecordList{std::move(entries)};
    }
    static std::vector<std::string> Orders() { return Journal(&PurchaseRecord::oder); }
    void Open() { UIManager::Instance()->Show(UIWindowName::PurchaseRestore, false); }
    // Runs until the restore has closed, letting each pop-up close by itself; answers what entered.
    std::vector<std::string> RunToTheEnd(int limitMs = 20000) {
        std::vector<std::string> seen;
        // These hold what the previous poll saw. The predicate runs many times while one pop-up
        // stays open, and comparing with the last poll turns that into one note per entry.
        bool item = false, currency = false;
        EXPECT_TRUE(FrameDriver::PumpUntil(
            [&] {
                const bool itemNow = HasEntered(UIWindowName::GetItem);
                const bool currencyNow = HasEntered(UIWindowName::AddCurrency);
                // Noted only on the change from not entered to entered. Two item pop-ups in a row,
                // such as 201 and then 104, count as two because the window leaves the entered
                // state between them.
                if (itemNow && !item) {
                    auto* w = dynamic_cast<GetItemWindow*>(UIManager::Instance()->GetWindow(UIWindowName::GetItem));
                    seen.push_back("item " + std::to_string(w->reward.item_id));
                }
                if (currencyNow && !currency) {
                    auto* w = dynamic_cast<AddCurrencyWindow*>(
                        UIManager::Instance()->GetWindow(UIWindowName::AddCurrency));
                    // The same window serves both currencies, so its AnimType picks the word: a
                    // pack's 5000 coins are noted as "coin 5000" and its 120 cash as "cash 120".
                    seen.push_back((w->AnimType == CurrencyAnimType::Cash ? "cash " : "coin ") + std::to_string(w->AddNum));
                }
                item = itemNow;
                currency = currencyNow;
                // The run is over when none of the three windows is on view and a close was
                // recorded. The count covers the whole test, so after an earlier close in the same
                // test it is already above zero and the windows alone decide.
                return !Showing(UIWindowName::PurchaseRestore) && !Showing(UIWindowName::GetItem) &&
                       !Showing(UIWindowName::AddCurrency) && closes->Count() > 0;
            },
            limitMs));
        return seen;
    }
    // Whether the window has entered, without running frames.
    static bool HasEntered(UIWindowName name) {
        // GetWindow may answer null, hence the test before CurState. The fixture's Entered is no
        // substitute here, because it runs frames itself and this is called from inside a frame
        // loop.
        BaseWindow* w = UIManager::Instance()->GetWindow(name);
        return w && w->CurState() == UIWindowState::DidEnter && UIManager::Instance()->IsWindowInShowing(name);
    }

    std::unique_ptr<BusRecorder> closes;
};

TEST_F(PurchaseRestoreTest, KindsFollowTheIdentifiersWordsInOrder) {
    using Kind = PurchaseRestoreWindow::Kind;
    // The first row is the one that fixes the order: its identifier contains both "offer" and
    // "pack", and must not be taken for a plain offer. The last row shows that an identifier with
    // none of the other kinds' words is treated as cash.
    const std::pair<std::string, Kind> cases[] = {
        {kOfferPack, Kind::Pack},  // "offer" and "pack": a pack
        {"varnholt.verararo.free.game.android.offer.2", Kind::Offer},
        {ProjectConst::EpicBow, Kind::Epic},
        {ProjectConst::LegendSight, Kind::Legendary},
        {kCashPack, Kind::Cash},
        {"varnholt.verararo.free.game.android.ads.199", Kind::Cash},
    };
    for (const auto& [identifier, kind] : cases) EXPECT_EQ(PurchaseRestoreWindow::KindOf(identifier), kind) << identifier;
    // A step is one pop-up. A pack gives coins, cash and an item, which makes 3, while an epic
    // item has only its item pop-up.
    EXPECT_EQ(PurchaseRestoreWindow::StepsOf(Kind::Pack), 3);
    EXPECT_EQ(PurchaseRestoreWindow::StepsOf(Kind::Epic), 1);
}

TEST_F(PurchaseRestoreTest, EntriesAreRestoredNewestFirstEachWithItsPopUpsAndTheJournalEmpties) {
    // Three kinds of record, oldest first. The pack is last and so restored first with three
    // pop-ups, then the bow with one and the cash pack with one, which gives the five notes
    // expected below.
    SetJournal({Entry(kCashPack, "o-cash", 0, 60, 0), Entry(ProjectConst::EpicBow, "o-bow", 104, 0, 0),
             Entry(kOfferPack, "o-pack", 201, 120, 5000, "offer-7")});
    // The handler and the test body both touch sentOrders, so each takes this lock first.
    std::mutex lock;
    std::vector<std::string> sentOrders;
    // Running balances, raised by the handler on each request. Three requests take coins from 100
    // to 3100 and cash from 10 to 160. These differ from the amounts in the journal, so the final
    // checks show that the player's balance is taken from the server and not added up from the
    // records.
    int64_t coin = 100, cash = 10;
    server.SetHandler(kPurchaseRestoreVerify, [&](const FakeGameServer::Request& r) {
        std::lock_guard<std::mutex> hold(lock);
        sentOrders.push_back(r.json["receipt"].value("orderId", ""));
        coin += 1000;
        cash += 50;
        return Reply::Ok({{"current_coin", coin}, {"current_cash", cash}});
    });
    // Created before the window opens so that no message is missed.
    BusRecorder special({MessageDefine::Msg_SpecialStateChange});
    Open();
    const std::vector<std::string> seen = RunToTheEnd();
    EXPECT_EQ(seen, (std::vector<std::string>{"coin 5000", "cash 120", "item 201", "item 104", "cash 60"}));
    {
        std::lock_guard<std::mutex> hold(lock);
        EXPECT_EQ(sentOrders, (std::vector<std::string>{"o-pack", "o-bow", "o-cash"}));
    }
    // The pack's item 201 and the bow 104 account for the two; the cash pack has no item and adds
    // none.
    EXPECT_EQ(special.Count(), 2u) << "one for each item pop-up";
    EXPECT_TRUE(Orders().empty());
    ASSERT_TRUE(engine::FileStore::Flush());
    EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(201), 1u);
    EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(104), 1u);
    EXPECT_EQ(UserData::GetInstance().GetCash(), 160) << "the last reply's balance";
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 3100);
    EXPECT_EQ(PurchaseDataCache::curPayId, 1) << "the restored cash pack is the one reported";
    // The details of the purchase in progress are cleared after the restore, while curPayId keeps
    // its last value.
    EXPECT_TRUE(PurchaseDataCache::curPayIdentifier.empty());
    EXPECT_TRUE(PurchaseDataCache::curPayJson.empty());
    EXPECT_EQ(PurchaseDataCache::curPayItemId, 0);
    EXPECT_EQ(closes->Count(), 1u);

    // Requests are listed in order of arrival, so index 0 is the pack. The bow has an item but no
    // purchase id, so only item_id is sent.
    const auto requests = server.RequestsTo(kPurchaseRestoreVerify);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].Field("identifier"), kOfferPack);
    EXPECT_EQ(requests[0].Field("item_id"), "201");
    EXPECT_EQ(requests[0].Field("purchase_id"), "offer-7");
    EXPECT_EQ(requests[1].Field("item_id"), "104");
    EXPECT_FALSE(requests[1].json.contains("purchase_id"));
    EXPECT_EQ(requests[2].Field("identifier"), kCashPack);
    EXPECT_FALSE(requests[2].json.contains("item_id")) << "no item: neither item nor offer id";
}

TEST_F(PurchaseRestoreTest, AnEmptyJournalClosesAtOnce) {
    SetJournal({});
    Open();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return closes->Count() == 1; }));
    EXPECT_FALSE(Showing(UIWindowName::PurchaseRestore));
    EXPECT_TRUE(server.RequestsTo(kPurchaseRestoreVerify).empty());
}

TEST_F(PurchaseRestoreTest, RefusalsDropOnlySettledEntriesAndKeepTheRestForTheNextLogin) {
    // The refusals "13" and "14" settle a record and remove it, while "9" leaves it in the
    // journal. The "9" row has to stay last, because the second half of the test restores the two
    // records it keeps.
    struct Case {
        const char* code;
        bool kept;
    } cases[] = {{"13", false}, {"14", false}, {"9", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Written afresh for each code, as a settling refusal empties the journal.
        SetJournal({Entry(kCashPack, "o-older", 0, 60, 0), Entry(ProjectConst::EpicBow, "o-new", 104, 0, 0)});
        server.SetReply(kPurchaseRestoreVerify, Reply::Json(std::string(R"({"code":")") + c.code + R"(","success":"false"})"));
        // The recorder is not cleared between rounds, so each round waits for one close more than
        // it started with.
        const size_t before = closes->Count();
        Open();
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return closes->Count() == before + 1; }));
        EXPECT_EQ(Orders(), c.kept ? (std::vector<std::string>{"o-older", "o-new"}) : std::vector<std::string>{});
        EXPECT_FALSE(Showing(UIWindowName::TipsSingleButton)) << "no message";
        EXPECT_FALSE(Showing(UIWindowName::GetItem));
        // A refused purchase gives no item, whether its record is kept or dropped.
        EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(104), 0u);
    }
    // The next login's restore sends what "9" kept.
    server.SetReply(kPurchaseRestoreVerify, Reply::Ok({{"current_coin", 1}, {"current_cash", 2}}));
    // The server's log also holds the refused attempts, so only the growth by two is checked, one
    // request for each kept record.
    const size_t sent = server.RequestsTo(kPurchaseRestoreVerify).size();
    Open();
    RunToTheEnd();
    EXPECT_EQ(server.RequestsTo(kPurchaseRestoreVerify).size(), sent + 2);
    EXPECT_TRUE(Orders().empty());
}

TEST_F(PurchaseRestoreTest, ATransportFailureOffersCancelWhichKeepsTheEntryAndRetry) {
    SetJournal({Entry(kCashPack, "o-older", 0, 60, 0), Entry(ProjectConst::EpicBow, "o-new", 104, 0, 0)});
    // This answer stays in force for the whole test, so every attempt ends in the dialog.
    server.SetReply(kPurchaseRestoreVerify, Reply::Status(500));
    Open();
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Showing(UIWindowName::TipsDoubleButton); }));
    // A window is on view before it has finished entering, and the click below needs it entered.
    ASSERT_TRUE(Entered(UIWindowName::TipsDoubleButton));
    engine::GameObject* dialog = Root(UIWindowName::TipsDoubleButton);
    EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/leftButton/leftButtonTxt"), Translate("Cancel"));
    EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/rightButton/rightButtonTxt"), Translate("Retry"));

    // A reward message while nothing of the restore's is shown changes nothing.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RewardAnimOver);
    FrameDriver::Step(2);
    EXPECT_EQ(Orders(), (std::vector<std::string>{"o-older", "o-new"}));

    ASSERT_TRUE(UiDriver::Click(dialog, "Bg/rightButton"));  // Retry: the same entry again
    // The new request is awaited before the dialog, so that the first dialog cannot be mistaken
    // for the one the retry brings up.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return server.RequestsTo(kPurchaseRestoreVerify).size() == 2; }));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Entered(UIWindowName::TipsDoubleButton); }));
    auto requests = server.RequestsTo(kPurchaseRestoreVerify);
    EXPECT_EQ(requests[1].json["receipt"].value("orderId", ""), "o-new");

    // The root is looked up again because the dialog has been opened anew since `dialog` was read.
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton"));  // Cancel: the next one
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return server.RequestsTo(kPurchaseRestoreVerify).size() == 3; }));
    requests = server.RequestsTo(kPurchaseRestoreVerify);
    EXPECT_EQ(requests[2].json["receipt"].value("orderId", ""), "o-older");
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Entered(UIWindowName::TipsDoubleButton); }));
    // Cancelling the older record leaves nothing to try, so this tap ends the restore and both
    // records wait in the journal.
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return closes->Count() == 1; }));
    EXPECT_EQ(Orders(), (std::vector<std::string>{"o-older", "o-new"})) << "a tap never drops a paid purchase";
}

}  // namespace
}  // namespace game
