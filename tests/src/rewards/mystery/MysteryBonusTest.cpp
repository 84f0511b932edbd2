// The mystery shop's career bonus tab on the loopback server: its rows, the shortcut, the claim, and the
// career bonus bought through the store, journaled and verified.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FileStore.h"
#include "engine/core/GameObject.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/replies/NetResponse.h"
#include "src/data/tables/GameData.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/store/PurchaseDataCache.h"
#include "src/rewards/mystery/MysteryShopRewardItem.h"
#include "src/rewards/mystery/MysteryShopRewardWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shop/purchase/PurchaseJournal.h"
#include "src/shop/purchase/StoreSale.h"
#include "tests/src/rewards/mystery/MysteryFixture.h"
#include "tests/src/shop/ShopFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/PlatformFakes.h"

namespace mystery_test {
namespace {

using testing_support::BusRecorder;
using testing_support::PurchaseOutcome;

constexpr const char* kMysteryBonusVerify = "purchase/cash";
constexpr const char* kMysteryBonusClaim = "arcane/receiveBonus";
// The journal as it lies on disk; the "me" in the name matches the user_id that its entries carry.
// AnswerVerification reads this file raw, without going through the in-memory list.
constexpr const char* kFile = "/purchase_me.txt";
constexpr const char* kProduct = MysteryShopRewardWindow::kProduct;

// One bonus row as the server sends it. Status 0 is in progress, 1 claimable and 2 claimed; target
// type 0 counts levels and 1 arenas. With the defaults, Row(1, 1) is a claimable row for 100 coins
// at level 10.
json Row(int id, int status, int itemId = 800, int targetType = 0, int targetNum = 10, int amount = 100) {
    return {{"id", id},
            {"status", status},
            {"itemId", itemId},
            {"targetType", targetType},
            {"targetNum", targetNum},
            {"amount", amount}};
}

// State() fills in a bonus list of its own, so the whole "bonusList" is replaced here and the shop
// holds just the rows given.
json BonusShop(json rows, bool bought = false) {
    json state = State(json::array({Bronze(100)}));
    state["bonusList"] = {{"items", rows}, {"isBuy", bought}};
    return state;
}

// A new shop state as the state request's answer brings it.
NetResponse StateAnswer(const json& state) {
    // The body carries the server's envelope, with the code and the success flag as strings. Tests
    // hand the result straight to the window's OnSuccess, so a new state arrives without a
    // request.
    return NetResponse(false, "", json{{"code", "200"}, {"success", "true"}, {"data", state}}.dump(), false);
}

// Sort ranks two known statuses first and breaks ties by id; as soon as one of the two statuses is
// unknown, the ids alone decide. In "unknown status", (7, 1) precedes (1, 2) because 1 < 2, while
// (1, 2) precedes (0, 3) because claimable outranks in progress.
TEST(MysteryBonusOrderTest, ClaimableFirstThenInProgressThenClaimedEachByIdAndAnUnknownStatusByIdAlone) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> in, out;  // (status, id)
    };
    const Case cases[] = {
        {"by status", {{2, 4}, {0, 3}, {1, 2}, {0, 1}}, {{1, 2}, {0, 1}, {0, 3}, {2, 4}}},
        {"one status", {{0, 3}, {0, 1}, {0, 2}}, {{0, 1}, {0, 2}, {0, 3}}},
        {"unknown status", {{0, 3}, {7, 1}, {1, 2}}, {{7, 1}, {1, 2}, {0, 3}}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MysteryRewardItem> rows;
        // The cases list status before id so that they read in sort order, but the item takes its
        // id first, hence the swap.
        for (auto [status, id] : c.in) rows.push_back({id, status});
        MysteryShopRewardWindow::Sort(rows);
        std::vector<std::pair<int, int>> got;
        for (const MysteryRewardItem& row : rows) got.emplace_back(row.status, row.id);
        EXPECT_EQ(got, c.out);
    }
    // Not transitive with an unknown status: every row is kept all the same.
    std::vector<MysteryRewardItem> rows{{3, 1}, {1, 2}, {2, 7}};
    // The three rows form a cycle: id 3 goes before id 1 by status (claimable before claimed), id
    // 1 before id 2 by id, and id 2 before id 3 by id. No order satisfies all three, so the check
    // below looks at the total of the ids, 3 + 1 + 2 = 6, and not at their order.
    MysteryShopRewardWindow::Sort(rows);
    int sum = 0;
    for (const MysteryRewardItem& row : rows) sum += row.id;
    EXPECT_EQ(sum, 6);
}

// Adds to the shop fixture what a purchase needs: an Android build on the Google Play channel, a
// fake store that accepts payments, an empty journal and the English texts the tab and its dialogs
// show. Tests that need a refusal or another channel override these after SetUp.
class MysteryBonusTest : public MysteryShopTest {
protected:
    void SetUp() override {
        MysteryShopTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        GameData& data = GameData::GetInstance();
        data.projectConfig.Channel = AppChannel::GooglePlay;
        // The buy button and the offer dialog show this text, and on the channel that takes an
        // amount the store is expected to receive it as 499.
        data.PurchaseData[kProduct].price = "$4.99";
        SDKManager::GetInstance();
        fakes->store.SetDefaultOutcome(PurchaseOutcome::Success);
        // A present but empty list, so entries left by an earlier test can't appear in Orders().
        UserData::GetInstance().purchaseRecordList = PurchaseRecordList{std::vector<PurchaseRecord>{}};
        auto& table = engine::LocalizationTable::Instance();
        // The keys are the terms the game looks up, and {0} takes the row's target number. Only
        // the first entry spells out std::pair; the braced ones get their type from it.
        for (auto [term, text] : {std::pair{"Complete level in Single mode", "Complete level {0}"},
                                  {"Unlock arena", "Unlock arena {0}"},
                                  {"indifference_arena_play_n", "Play asymmetric arena {0}"},
                                  {"item_102", "Rare bow"},
                                  {"item_201", "Epic arrow"},
                                  {"Sorry not purchased bonus", "Buy the career bonus first"},
                                  {"No thanks", "No thanks"},
                                  {"Buy now", "Buy now"},
                                  {"Purchase failed!", "Purchase failed!"},
                                  {"Contact us", "Contact us"}})
            table.SetTranslation(term, "English", text);
    }

    // The shop on `state`, switched to the career bonus tab.
    bool OpenBonus(const json& state) { return OpenTab(state, "reward"); }
    static engine::GameObject* Page() { return UiDriver::Find(Shop(), "rewardPage"); }
    // The row at position i as displayed, or null when the index is out of range or the slot is
    // empty, so a test can assert on it. Fetch it again after a new state, since a change in the
    // number of rows replaces the objects.
    static engine::GameObject* RowAt(size_t i) {
        const auto rows = Window()->RewardTab()->Items();
        return i < rows.size() && rows[i] ? rows[i]->GetGameObject() : nullptr;
    }
    // A live reference into the cached shop state, not a copy. It needs a stored state, so call it
    // after OpenBonus; the tab writes its sorted order back here, which makes index i agree with
    // RowAt(i).
    static std::vector<MysteryRewardItem>& Rows() {
        return DataCache::Instance().mysteryInfo->bonusList.items;
    }
    static std::vector<std::string> Orders() { return shop_test::JournalField(&PurchaseRecord::oder); }
    // The verification answered by `reply`; the journal as the disk held it when the request came.
    void AnswerVerification(Reply reply) {
        // The reply is captured by value because the handler runs after this function has
        // returned. The file is read before the reply is handed back, so the snapshot can't
        // contain anything the answer caused. A later request overwrites it.
        server.SetHandler(kMysteryBonusVerify, [this, reply](const FakeGameServer::Request&) {
            std::lock_guard<std::mutex> hold(diskLock);
            std::ifstream in(engine::FileStore::FullPath(kFile));
            diskAtVerify = std::string(std::istreambuf_iterator<char>(in), {});
            return reply;
        });
    }
    // Taps the tab's buy button and lets the store answer and the verification reach the server.
    void TapBuy(size_t verificationsBefore = 0) {
        ASSERT_TRUE(UiDriver::Click(Page(), "normalDesc/buyBtn"));
        // The server keeps its requests for the whole test, so a test that buys more than once
        // passes the number already seen; otherwise the wait would end at once on an old request.
        ASSERT_TRUE(
            FrameDriver::PumpUntil([&] { return server.RequestsTo(kMysteryBonusVerify).size() > verificationsBefore; }));
        // The request reaching the server doesn't mean its answer was handled: the network has to
        // settle, and two more frames let the page and dialogs follow.
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        FrameDriver::Step(2);
    }
    static void Close(std::initializer_list<UIWindowName> names) {
        // Windows that aren't showing are skipped, so one list can serve cases that end on
        // different windows.
        for (UIWindowName name : names)
            if (Showing(name)) ui().Close(name, false, false);
        FrameDriver::Step(2);
    }

    // Guards diskAtVerify, which the server's handler writes and the test reads.
    std::mutex diskLock;
    std::string diskAtVerify;
};

// ---- The rows.

TEST_F(MysteryBonusTest, EachRowShowsItsTargetItsStateAndItsRewardInTheOrderWrittenBack) {
    // The rows are sent as 3, 4, 2, 1 so that no part of the expected order comes from the input:
    // 1 is claimable, 2 and 4 are in progress in id order, and 3 is claimed.
    ASSERT_TRUE(OpenBonus(BonusShop(json::array({Row(3, 2, 102, 0, 30, 4), Row(4, 0, 201, 1, 5, 2),
                                                 Row(2, 0, 900, 1, 3, 20), Row(1, 1, 800, 0, 10, 500)}))));
    std::vector<int> ids;
    for (const MysteryRewardItem& row : Rows()) ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 4, 3})) << "the shop state's own order";
    EXPECT_TRUE(ActiveAt(Page(), "normalDesc"));
    EXPECT_FALSE(ActiveAt(Page(), "buyDesc"));
    EXPECT_EQ(UiDriver::ReadText(Page(), "normalDesc/buyBtn/buyNum"), "$4.99");

    struct Case {
        const char* desc;
        const char* state;    // the one state mark shown
        const char* picture;  // "icon" for coins and cash, else "equipGo/equip"; the arrow has both its own
        const char* sprite;
        const char* num;
        const char* frame;  // equipment only
        const char* name;
        bool dot;
    };
    // Listed in display order, not in the order sent. The first comes from Row(1, 1, 800, 0, 10,
    // 500): item 800 is coins, target type 0 with 10 gives "Complete level 10", the amount gives
    // X500, and being claimable it has the dot. Item 900 is cash, 102 a bow and 201 an arrow.
    const Case cases[] = {
        {"Complete level 10", "getGo", "icon", "common/coin_big", "X500", nullptr, nullptr, true},
        {"Unlock arena 3", "gotoGo", "icon", "common/cash_big", "X20", nullptr, nullptr, false},
        {"Unlock arena 5", "gotoGo", "equipGo/arrowGo/arrowImg", "icon/201", "X2", "equip/frame_3",
         "Epic arrow", false},
        {"Complete level 30", "recivedGo", "equipGo/equip", "icon/102", "X4", "equip/frame_2", "Rare bow",
         false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.desc);
        engine::GameObject* row = RowAt(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(UiDriver::ReadText(row, "desc"), c.desc);
        // Checks all three marks, so a row that shows the right one and leaves another on fails
        // too.
        for (const char* mark : {"gotoGo", "getGo", "recivedGo"})
            EXPECT_EQ(ActiveAt(row, mark), std::string(mark) == c.state) << mark;
        // Having a frame is what tells equipment from currency in the table. The two use separate
        // nodes for the picture and the amount, and exactly one set may be visible.
        const bool equipment = c.frame != nullptr;
        EXPECT_EQ(ActiveAt(row, "equipGo"), equipment);
        EXPECT_EQ(ActiveAt(row, "icon"), !equipment);
        EXPECT_EQ(ActiveAt(row, "numBgGo"), !equipment);
        EXPECT_EQ(SpriteAt(row, c.picture), c.sprite);
        EXPECT_EQ(UiDriver::ReadText(row, equipment ? "equipGo/equipNum" : "numBgGo/num"), c.num);
        if (equipment) {
            EXPECT_EQ(SpriteAt(row, "equipGo/equipFrame"), c.frame);
            EXPECT_EQ(UiDriver::ReadText(row, "equipGo/equipName"), c.name);
            const bool arrow = std::string(c.sprite) == "icon/201";
            EXPECT_EQ(ActiveAt(row, "equipGo/arrowGo"), arrow);
            EXPECT_EQ(ActiveAt(row, "equipGo/equip"), !arrow);
            // The arrow's picture is made of two images and both must carry the sprite; the
            // table's path covers the first.
            if (arrow) {
                EXPECT_EQ(SpriteAt(row, "equipGo/arrowGo/arrowImg1"), c.sprite);
            }
        }
        EXPECT_EQ(ActiveAt(row, "dotGo"), c.dot);
        if (c.dot) {
            EXPECT_EQ(UiDriver::ReadText(row, "dotGo/dotNum"), "1");
        }
    }

    // A player of the asymmetric arenas, and the rows drawn again on a language change: the tab has been
    // seen, so its counter and the row's dot are gone.
    UserData::GetInstance().asymmetric = true;
    auto& table = engine::LocalizationTable::Instance();
    table.SetTranslation("indifference_arena_play_n", "German", "Asymmetrische Arena {0}");
    table.SetTranslation("Complete level in Single mode", "German", "Level {0}");
    // This call redraws the rows, and only then does the asymmetric flag set above take effect:
    // the arena row switches to another term, while the level row keeps its own and just changes
    // language.
    ASSERT_TRUE(table.SetCurrentLanguage("German"));
    EXPECT_EQ(UiDriver::ReadText(RowAt(0), "desc"), "Level 10");
    EXPECT_EQ(UiDriver::ReadText(RowAt(1), "desc"), "Asymmetrische Arena 3");
    EXPECT_EQ(DataCache::Instance().rewardDot, 0);
    EXPECT_FALSE(ActiveAt(RowAt(0), "dotGo"));
    // The language is shared by the whole process, so it is put back for the tests that follow.
    ASSERT_TRUE(table.SetCurrentLanguage("English"));
}

TEST_F(MysteryBonusTest, ANewStateRebindsTheRowsOrMakesThemAgainWhenTheirNumberChanges) {
    ASSERT_TRUE(OpenBonus(BonusShop(json::array({Row(1, 0), Row(2, 0)}))));
    engine::GameObject* first = RowAt(0);
    // Row 1 becomes claimed and row 2 claimable, so the order turns round to 2, 1. The object at
    // position 0 must stay the same although it now shows another bonus.
    Window()->OnSuccess(StateAnswer(BonusShop(json::array({Row(1, 2), Row(2, 1)}))));
    // The same number of rows: rebound, in the new order.
    EXPECT_EQ(RowAt(0), first);
    EXPECT_TRUE(ActiveAt(RowAt(0), "getGo")) << "row 2, claimable, comes first";
    EXPECT_TRUE(ActiveAt(RowAt(1), "recivedGo"));
    // Three rows instead of two, which can't be bound to the existing objects one to one.
    Window()->OnSuccess(StateAnswer(BonusShop(json::array({Row(1, 0), Row(2, 1), Row(3, 0)}))));
    FrameDriver::Step(2);
    ASSERT_EQ(Window()->RewardTab()->Items().size(), 3u);
    // The old pointer is compared by address and must not be dereferenced here, as its object may
    // be gone.
    EXPECT_NE(RowAt(0), first) << "made again";
    EXPECT_TRUE(ActiveAt(RowAt(0), "getGo"));
}

TEST_F(MysteryBonusTest, AShortcutLeavesTheShopForTheMapOrTheArenasOnTheHomeScreen) {
    struct Case {
        int targetType;
        UIWindowName place;
    };
    for (const Case c : {Case{0, UIWindowName::Map}, Case{1, UIWindowName::Home}}) {
        SCOPED_TRACE(c.targetType);
        ASSERT_TRUE(OpenBonus(BonusShop(json::array({Row(1, 0, 800, c.targetType)}))));
        ASSERT_TRUE(UiDriver::Click(RowAt(0), "gotoGo"));
        // Waits for the top bar as well as the destination, so that both have finished entering
        // before they are closed for the next case.
        ASSERT_TRUE(Settle([&c] { return Entered(c.place) && Entered(UIWindowName::Top); }));
        EXPECT_FALSE(Showing(UIWindowName::MysteryShop));
        if (c.place == UIWindowName::Home) {
            EXPECT_TRUE(ActiveAt(Root(UIWindowName::Home), "MatchPage"));
        }
        Close({UIWindowName::Map, UIWindowName::Home, UIWindowName::Top});
    }
}

// ---- Claims.

TEST_F(MysteryBonusTest, AClaimBeforeBuyingOffersThePurchaseWhichOnlyBuyNowStarts) {
    // A refused payment lets the test follow "Buy now" into the store while nothing may be
    // journaled or sent to the server.
    fakes->store.SetDefaultOutcome(PurchaseOutcome::Fail);
    // The channel whose store takes the amount, so the price in cents shows.
    GameData::GetInstance().projectConfig.Channel = AppChannel::OPPO;
    ASSERT_TRUE(OpenBonus(BonusShop(json::array({Row(1, 1)}))));
    constexpr UIWindowName kDialog = UIWindowName::MysteryTipsDoubleButton;
    struct Case {
        const char* name;
        const char* press;  // null: the back key
        bool buys;
    };
    // "Buy now" has to stay last: the count of purchases runs over the whole test, so the two
    // cases before it can expect zero, and the failure notice it leaves open is checked after the
    // loop.
    for (const Case c : {Case{"back key", nullptr, false}, Case{"No thanks", "Bg/leftButton", false},
                         Case{"Buy now", "Bg/rightButton", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(UiDriver::Click(RowAt(0), "getGo"));
        EXPECT_EQ(DialogTexts(kDialog),
                  (std::vector<std::string>{"Buy the career bonus first", "No thanks", "Buy now\n$4.99"}));
        if (c.press) {
            PressDialog(kDialog, c.press);
        } else {
            Back();
            // Hidden is not enough: the dialog must also have reached the state None or be gone,
            // or the next case would open it while it is still closing.
            ASSERT_TRUE(Settle([] {
                BaseWindow* window = ui().GetWindow(kDialog);
                return !Showing(kDialog) && (!window || window->CurState() == UIWindowState::None);
            }));
        }
        FrameDriver::Step(2);
        EXPECT_EQ(fakes->store.Purchases().size(), c.buys ? 1u : 0u);
    }
    const PayRequest& pay = fakes->store.Purchases()[0];
    EXPECT_EQ(pay.sku, kProduct);
    // "$4.99" in cents, 4.99 × 100.
    EXPECT_EQ(pay.amount, 499);
    EXPECT_EQ(pay.productName, "");
    EXPECT_EQ(pay.description, "");
    // The store refused: its notice, nothing journaled or verified, and no claim ever left.
    EXPECT_EQ(DialogTexts(UIWindowName::TipsSingleButton),
              (std::vector<std::string>{"Purchase failed!", "Continue"}));
    EXPECT_TRUE(PurchaseDataCache::curPayIdentifier.empty());
    EXPECT_TRUE(Orders().empty());
    // Any request still on its way would arrive here, which gives the two empty checks below their
    // meaning.
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_TRUE(server.RequestsTo(kMysteryBonusVerify).empty());
    EXPECT_TRUE(server.RequestsTo(kMysteryBonusClaim).empty());
}

TEST_F(MysteryBonusTest, AClaimAfterBuyingGrantsWithoutTheRepliesBalancesAndMarksTheRowClaimed) {
    // The bow must not be owned beforehand, or finding it in the dictionary later would not prove
    // that the claim granted it.
    GameData::GetInstance().OwnItemDic.erase(102);
    struct Case {
        int itemId;
        std::vector<std::string> counters;  // the counter messages, in order
        UIWindowName popUp;
        int64_t cash, coin;
    };
    // Each case starts from 500 cash and 1000 coins and is granted a count of 300: coins end at
    // 1300, cash at 800, and the bow leaves both alone. The reply also reports balances of 9,
    // which would show up here if they were taken over.
    const Case cases[] = {
        {800, {"Msg_CoinUpdate:false"}, UIWindowName::AddCurrency, 500, 1300},
        {900, {"Msg_CashUpdate:false"}, UIWindowName::AddCurrency, 800, 1000},
        {102, {}, UIWindowName::GetItem, 500, 1000},
    };
    // Counts the claim requests over all cases, because the server's list isn't cleared between
    // them: a refused one and its retry per case, so 1 and 2, then 3 and 4, then 5 and 6.
    size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemId);
        UserData& user = UserData::GetInstance();
        user.SetCash(500, true);
        user.SetCoin(1000, true);
        // An id already in the list, to show that claiming row 5 appends to it and gives {9, 5}
        // instead of replacing it.
        user.mysteryDot.rewardIds = {9};
        ASSERT_TRUE(OpenBonus(BonusShop(json::array({Row(5, 1, c.itemId), Row(6, 0)}), true)));
        // Created after the shop has opened, so the messages sent while opening aren't recorded.
        BusRecorder bus({MessageDefine::Msg_CoinUpdate, MessageDefine::Msg_CashUpdate,
                         MessageDefine::Msg_MysteryDotRefresh});
        // The first answer fails: the retry dialog, and the row stays claimable.
        server.SetReply(kMysteryBonusClaim, Reply::Status(500));
        ASSERT_TRUE(UiDriver::Click(RowAt(0), "getGo"));
        ASSERT_TRUE(Answered(kMysteryBonusClaim, ++n));
        EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton),
                  (std::vector<std::string>{"Connection error", "Cancel", "Retry"}));
        EXPECT_EQ(Rows()[0].status, 1);
        server.SetReply(
            kMysteryBonusClaim,
            Reply::Ok({{"item_id", c.itemId}, {"count", 300}, {"current_cash", 9}, {"current_coin", 9}}));
        // The right button is "Retry" in this connection dialog; in the purchase dialog used
        // further down, "Retry" is on the left.
        PressDialog(UIWindowName::TipsDoubleButton, "Bg/rightButton");
        ASSERT_TRUE(Answered(kMysteryBonusClaim, ++n));
        EXPECT_EQ(server.RequestsTo(kMysteryBonusClaim)[n - 1].Field("bonus_id"), "5");
        std::vector<std::string> messages = c.counters;
        messages.push_back(MessageDefine::Msg_MysteryDotRefresh);
        EXPECT_EQ(bus.Entries(), messages) << "the counters wait for the pop-up";
        EXPECT_EQ(user.GetCash(), c.cash) << "the reply's balances are not taken";
        EXPECT_EQ(user.GetCoin(), c.coin);
        EXPECT_TRUE(Settle([&c] { return Showing(c.popUp); }));
        if (c.itemId == 102) {
            EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(102), 1u);
        }
        EXPECT_EQ(Rows()[0].status, 2);
        EXPECT_TRUE(ActiveAt(RowAt(0), "recivedGo"));
        EXPECT_FALSE(ActiveAt(RowAt(0), "getGo"));
        EXPECT_EQ(user.mysteryDot.rewardIds, (std::vector<int>{9, 5}));
        // The write may not be finished yet, so the file is polled. Parsing runs without
        // exceptions: a missing or half-written file gives a value that is no object, and the wait
        // goes on.
        EXPECT_TRUE(Settle([] {
            std::ifstream file(engine::FileStore::FullPath("/Myseterydot_me.txt"));
            const json stored = json::parse(file, nullptr, false);
            return stored.is_object() && stored.value("rewardIds", json()) == json({9, 5});
        })) << "the dot file written";
        Close({UIWindowName::AddCurrency, UIWindowName::GetItem, UIWindowName::MysteryShop});
    }
}

// ---- The purchase.

TEST_F(MysteryBonusTest, APurchaseIsJournaledBeforeItsVerificationAndOnceVerifiedTheClaimsGoToTheServer) {
    // The balances are far from the player's 500 cash, so taking them over would be noticed below.
    AnswerVerification(Reply::Ok({{"current_coin", 77777}, {"current_cash", 77777}}));
    ASSERT_TRUE(OpenBonus(BonusShop(json::array({Row(1, 1), Row(2, 0)}))));
    // A leftover from some other purchase. The career bonus has no item id, so buying it must set
    // this back to 0.
    PurchaseDataCache::curPayItemId = 55;
    TapBuy();

    const auto& calls = fakes->store.Purchases();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].sku, kProduct);
    EXPECT_TRUE(calls[0].consumable);
    EXPECT_EQ(SDKManager::buyItemId, 0);
    EXPECT_EQ(PurchaseDataCache::curPayItemId, 0);
    {
        // This snapshot was taken inside the verification request, so finding the entry in it
        // proves that the journal was written first. A crash between payment and answer would then
        // still leave a record to restore from.
        std::lock_guard<std::mutex> hold(diskLock);
        const json list = json::parse(diskAtVerify)["list"];
        ASSERT_EQ(list.size(), 1u);
        const json& entry = list[0];
        EXPECT_EQ(entry["channel"], static_cast<int>(AppChannel::GooglePlay));
        EXPECT_EQ(entry["identifier"], kProduct);
        EXPECT_EQ(entry["json"], PurchaseDataCache::curPayJson);
        EXPECT_EQ(entry["oder"], PurchaseDataCache::curPayOder);
        EXPECT_EQ(entry["signature"], PurchaseDataCache::curPaySignature);
        EXPECT_EQ(entry["user_id"], "me");
        // The bonus grants no currency and no item, so the entry records zeros and an empty
        // purchase id.
        for (const char* zero : {"cashNum", "coinNum", "item_id"}) EXPECT_EQ(entry[zero], 0) << zero;
        EXPECT_EQ(entry["purchase_id"], "");
    }
    const FakeGameServer::Request sent = server.RequestsTo(kMysteryBonusVerify).back();
    EXPECT_EQ(sent.Field("identifier"), kProduct);
    EXPECT_TRUE(sent.Field("item_id").empty());
    EXPECT_TRUE(sent.Field("purchase_id").empty());
    // Once the verification has succeeded the entry must go, or the restore would send the same
    // purchase again.
    EXPECT_TRUE(Orders().empty()) << "settled";
    EXPECT_TRUE(MysteryShopRewardWindow::isbuy);
    EXPECT_FALSE(ActiveAt(Page(), "normalDesc"));
    EXPECT_TRUE(ActiveAt(Page(), "buyDesc"));
    EXPECT_EQ(DesignCount("pay_career_bonus"), 1u);
    EXPECT_EQ(UserData::GetInstance().GetCash(), 500) << "the career bonus grants no currency";
    // The receipt and its signature prove the payment, so neither may appear in any log line.
    for (const engine::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.text.find(PurchaseDataCache::curPaySignature), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(PurchaseDataCache::curPayJson), std::string::npos) << line.text;
    }

    // The rows were not drawn again, and the state still says not bought: the claim goes out at once.
    EXPECT_FALSE(DataCache::Instance().mysteryInfo->bonusList.isBuy);
    server.SetReply(kMysteryBonusClaim, Reply::Ok({{"item_id", 800}, {"count", 10}}));
    ASSERT_TRUE(UiDriver::Click(RowAt(0), "getGo"));
    ASSERT_TRUE(Answered(kMysteryBonusClaim, 1));
    EXPECT_FALSE(Showing(UIWindowName::MysteryTipsDoubleButton));
    EXPECT_EQ(server.RequestsTo(kMysteryBonusClaim)[0].Field("bonus_id"), "1");
}

TEST_F(MysteryBonusTest, EachVerificationAnswerSettlesOrKeepsOnlyThisPurchasesEntry) {
    struct Case {
        const char* name;
        Reply reply;
        bool kept;
        std::vector<std::string> notice;  // the one-button dialog; empty for the retry-or-contact dialog
    };
    // What decides is whether the server has judged the receipt. Code 14 rejects it, so the entry
    // is dropped; a transport failure or code 9 leaves the matter open, so the entry stays for a
    // later attempt.
    const Case cases[] = {
        {"transport failure", Reply::Status(500), true, {}},
        {"verification failed",
         Reply::Json(R"({"code":"14","success":"false"})"),
         false,
         {"Verification failed", "Continue"}},
        {"upload refused",
         Reply::Json(R"({"code":"9","success":"false"})"),
         true,
         {"Unable to upload data", "Continue"}},
    };
    // Verifications seen so far over all cases. The first case makes two, the purchase and its
    // retry, so the second case waits for a third request and the last for a fourth.
    size_t verifications = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().CloseAllWindow();
        FrameDriver::Step(2);
        // An older purchase whose verification never got an answer.
        UserData::GetInstance().purchaseRecordList = PurchaseRecordList{std::vector<PurchaseRecord>{}};
        // MakeRecord takes the order from these current-payment fields, so they are set before it
        // is called. The purchase below overwrites them with its own.
        PurchaseDataCache::curPayIdentifier = "cash.pack.1";
        PurchaseDataCache::curPayOder = "older-order";
        PurchaseJournal::WriteRecord(PurchaseJournal::MakeRecord({0, "", 60, 0}));
        AnswerVerification(c.reply);
        ASSERT_TRUE(OpenBonus(BonusShop(json::array({Row(1, 1)}))));
        TapBuy(verifications++);
        // Read after the tap, because the store's answer is what puts the new order id here.
        const std::string order = PurchaseDataCache::curPayOder;
        const std::vector<std::string> want =
            c.kept ? std::vector<std::string>{"older-order", order} : std::vector<std::string>{"older-order"};
        EXPECT_EQ(Orders(), want);
        EXPECT_FALSE(MysteryShopRewardWindow::isbuy);
        EXPECT_FALSE(ActiveAt(Page(), "buyDesc"));
        // The two answers that came from the server end in a plain notice. Only the transport
        // failure goes on to the retry dialog below.
        if (!c.notice.empty()) {
            EXPECT_EQ(DialogTexts(UIWindowName::TipsSingleButton), c.notice);
            continue;
        }
        // Retry sends the same receipt again without a new payment; "Contact us" opens the contact window.
        const std::vector<std::string> texts = DialogTexts(UIWindowName::TipsDoubleButton);
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[1], "Retry");
        EXPECT_EQ(texts[2], "Contact us");
        ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton"));
        ASSERT_TRUE(
            FrameDriver::PumpUntil([&] { return server.RequestsTo(kMysteryBonusVerify).size() > verifications; }));
        ++verifications;
        EXPECT_EQ(server.RequestsTo(kMysteryBonusVerify).back().json["receipt"]["orderId"], order);
        // Purchases also add up over the cases, so the expected 1 holds because the transport
        // failure runs first.
        EXPECT_EQ(fakes->store.Purchases().size(), 1u) << "no second payment";
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        // The handler still answers 500, so the retry fails as well and the same dialog must
        // return.
        ASSERT_EQ(DialogTexts(UIWindowName::TipsDoubleButton).size(), 3u) << "offered again";
        PressDialog(UIWindowName::TipsDoubleButton, "Bg/rightButton");
        EXPECT_TRUE(Settle([] { return Showing(UIWindowName::Contact); }));
        EXPECT_EQ(Orders(), want) << "left for the restore";
    }
}

TEST_F(MysteryBonusTest, APaymentOfAnotherProductOrOfAnotherSellerWritesNothingHere) {
    ASSERT_TRUE(OpenBonus(BonusShop(json::array({Row(1, 1)}))));
    // Payment messages reach all listeners. The first names another product and the second this
    // one, but without a sale started from this tab neither may write an entry.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_PaySuccess, std::string("cash.pack.1"));
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_PaySuccess, std::string(kProduct));
    FrameDriver::Step(2);
    EXPECT_TRUE(Orders().empty()) << "no sale of this tab is under way";

    // The same product sold by another seller: its own entry and verification, none of this tab's.
    AnswerVerification(Reply::Json(R"({"code":"9","success":"false"})"));
    auto* other = engine::GameObject::Create("otherSeller")->AddComponent<StoreSale>();
    StoreSale::Product product;
    product.identifier = kProduct;
    product.amount = 499;
    ASSERT_TRUE(other->Sell(product));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return !server.RequestsTo(kMysteryBonusVerify).empty(); }));
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    FrameDriver::Step(2);
    EXPECT_EQ(Orders().size(), 1u);
    EXPECT_EQ(server.RequestsTo(kMysteryBonusVerify).size(), 1u);
    EXPECT_FALSE(ActiveAt(Page(), "buyDesc"));
}

TEST_F(MysteryBonusTest, APurchaseWhoseAnswerNeverArrivedIsSentAgainByTheRestoreAfterTheNextLogin) {
    // The verification is held: the game stops before the answer, with the entry on disk.
    server.SetReply(kMysteryBonusVerify, Reply::Ok({{"current_coin", 1}, {"current_cash", 1}}).After(400));
    ASSERT_TRUE(OpenBonus(BonusShop(json::array({Row(1, 1)}))));
    ASSERT_TRUE(UiDriver::Click(Page(), "normalDesc/buyBtn"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return !server.RequestsTo(kMysteryBonusVerify).empty(); }));
    const std::string order = PurchaseDataCache::curPayOder;
    // The window goes away while the answer is still held back, so nobody is left to settle the
    // entry when it arrives.
    ui().Close(UIWindowName::MysteryShop, false, true);
    FrameDriver::Step(2);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    FrameDriver::Step(2);

    UserData& user = UserData::GetInstance();
    // Drops the list in memory, so that what Orders() returns next must have been read back from
    // the file.
    user.purchaseRecordList.reset();
    user.ReadPurchaseRecord();
    EXPECT_EQ(Orders(), (std::vector<std::string>{order})) << "the entry stayed on disk";
    server.SetReply(kMysteryBonusVerify, Reply::Ok({{"current_coin", 1000}, {"current_cash", 500}}));
    ui().Show(UIWindowName::PurchaseRestore, false);
    // Exactly two requests: the one whose answer was lost and the one from the restore.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return server.RequestsTo(kMysteryBonusVerify).size() == 2; }));
    const FakeGameServer::Request again = server.RequestsTo(kMysteryBonusVerify).back();
    EXPECT_EQ(again.Field("identifier"), kProduct);
    EXPECT_EQ(again.json["receipt"]["orderId"], order) << "the same purchase";
    // Still the single payment from before: the restore sends the stored receipt and doesn't
    // charge the player again.
    EXPECT_EQ(fakes->store.Purchases().size(), 1u);
}

}  // namespace
}  // namespace mystery_test
