/*
 * Drives StoreSale through whole purchases against a fake store and a fake server. A tap calls
 * Sell, the store's answer puts an entry in the purchase journal, a verification request goes to
 * the server, and the reply decides whether that entry is dropped or kept and what the player
 * sees. The fixture records what each seller's callbacks receive, and the tests compare that with
 * the journal in memory, the journal on disk, the requests, the open windows and the log. The
 * bridge's curPay values and the user data are static or singleton state shared by everything in a
 * test, so values needed later are copied out before another purchase overwrites them.
 */
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FileStore.h"
#include "engine/core/GameObject.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/store/PurchaseDataCache.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIRoot.h"
#include "src/shop/purchase/PurchaseJournal.h"
#include "src/shop/purchase/StoreSale.h"
#include "src/startup/starter.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/ServerTest.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::PurchaseOutcome;
using testing_support::UiDriver;
using Reply = FakeGameServer::Reply;

constexpr const char* kPath = "purchase/cash";
// The "p7" in the name goes with the user id that SetUp assigns. Change the two together, or the
// checks that no journal file exists would look for a name the game does not use.
constexpr const char* kJournalFile = "/purchase_p7.txt";
// The 1200 must not turn up in a balance: with 9 cash beforehand, an accepted reply naming 5000
// leaves exactly 5000.
const StoreSale::Product kPack{"cash.pack.3", "Cash", "A pack of cash", 499, 1, {0, "", 1200, 0}};

// Expected texts go through the same table the game uses, so these comparisons hold whatever
// language is current.
std::string Translate(const char* term) { return engine::LocalizationTable::Instance().Translate(term); }

// What one seller heard from its sale.
struct SellerLog {
    // Not owned here; the component belongs to the game object that AddSeller creates.
    StoreSale* sale = nullptr;
    // One value per call of the controls callback, in order. {false, true} is a sale that switched
    // the controls off once and on again once; empty means the seller was never called.
    std::vector<bool> controls;
    std::vector<CoinShopData> rewards;
};

// Each test adds its sellers, usually taps one with Tap, and then inspects the results through the
// helpers here.
class StoreSaleTest : public testing_support::ServerTest {
protected:
    // The base SetUp runs first because the later lines use what it provides, such as the fakes. A
    // test that needs another platform or store outcome overrides these defaults in its own body.
    void SetUp() override {
        ServerTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        GameData::GetInstance().projectConfig.Channel = AppChannel::GooglePlay;
        UserData::GetInstance().user_id = "p7";
        UIRoot::Create();
        SDKManager::GetInstance();
        fakes->store.SetDefaultOutcome(PurchaseOutcome::Success);
        journalPath = engine::FileStore::FullPath(kJournalFile);
    }

    // The callbacks keep a reference to the new SellerLog, so its address must not change. Adding
    // to the end of a deque leaves references to existing elements valid; a vector could move them
    // when it grows and leave the earlier sellers' callbacks dangling.
    SellerLog& AddSeller(const char* name) {
        SellerLog& seller = sellers.emplace_back();
        seller.sale = engine::GameObject::Create(name)->AddComponent<StoreSale>();
        seller.sale->SetSeller({[&seller](bool on) { seller.controls.push_back(on); },
                                [&seller](const PurchaseRecord&, const CoinShopData& balances) {
                                    seller.rewards.push_back(balances);
                                },
                                true});
        return seller;
    }
    // Taps a seller and lets the store answer and the verification reach the server.
    void Tap(SellerLog& seller, size_t requestsBefore = 0) {
        // A failed ASSERT here returns from Tap only, and the calling test carries on with its
        // next line.
        ASSERT_TRUE(seller.sale->Sell(kPack));
        // Waits for the request count to rise above requestsBefore. A test that has already caused
        // one verification must pass 1, because with 0 the old request would satisfy the wait at
        // once.
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return server.RequestsTo(kPath).size() > requestsBefore; }))
            << "no verification reached the server";
        // The request having arrived does not mean the reply was handled, so the network is
        // settled and two more frames run before the caller checks anything.
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        FrameDriver::Step(2);
    }
    // Gives the order ids in journal order. An absent journal, an absent list and an empty list
    // all come back as an empty vector, so callers cannot tell them apart.
    static std::vector<std::string> Orders() {
        std::vector<std::string> orders;
        const auto& journal = UserData::GetInstance().purchaseRecordList;
        if (journal && journal->list)
            for (const PurchaseRecord& e : *journal->list) orders.push_back(e.oder);
        return orders;
    }
    // The journal as the disk holds it, read beside the game as the server's thread can.
    std::string OnDisk() const {
        // A file that is missing or cannot be opened reads as an empty string, not as an error.
        std::ifstream in(journalPath);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Showing(UIWindowName name) { return UIManager::Instance()->IsWindowInShowing(name); }
    // Null when the manager has no such window, so tests wait with Entered before they read or
    // click anything under it.
    engine::GameObject* Root(UIWindowName name) {
        BaseWindow* window = UIManager::Instance()->GetWindow(name);
        return window ? window->GetGameObject() : nullptr;
    }
    // Waits for DidEnter, not just for the window to be listed. The window is looked up again on
    // every check because it may not exist yet when the wait begins.
    bool Entered(UIWindowName name) {
        return FrameDriver::RunUntil([&] {
            BaseWindow* window = UIManager::Instance()->GetWindow(name);
            return window && window->CurState() == UIWindowState::DidEnter;
        });
    }
    // An older purchase whose verification never got an answer.
    static PurchaseRecord Older() {
        // MakeRecord is handed only the reward, so the product, order and receipt have to be in
        // the bridge's static fields before it is called. They stay there until the next purchase
        // replaces them.
        PurchaseDataCache::curPayIdentifier = "cash.pack.1";
        PurchaseDataCache::curPayOder = "older-order";
        PurchaseDataCache::curPayJson = "{}";
        const PurchaseRecord entry = PurchaseJournal::MakeRecord({0, "", 60, 0});
        PurchaseJournal::WriteRecord(entry);
        return entry;
    }

    // A deque for the sake of the references held by the callbacks in AddSeller.
    std::deque<SellerLog> sellers;
    std::string journalPath;
};

TEST_F(StoreSaleTest, TheEntryIsOnDiskBeforeTheVerificationAndEachAnswerSettlesOrKeepsOnlyItsOwn) {
    struct Case {
        const char* name;
        Reply reply;
        // Whether the new order's entry is gone after the reply. The older entry must survive in
        // every case.
        bool erased;
        const char* notice;  // the translated term of the one-button dialog; null for none
        // The defaults equal the balances set before each tap, so a case that names none expects
        // them unchanged. "accepted without the cash" gives 100 and 9: coin from the reply, cash
        // as it was.
        int64_t coin = 7, cash = 9;  // the balances after it
    };
    // An accepted order is credited whatever the reply leaves out: the entry goes and a missing balance stays.
    const Case cases[] = {
        {"accepted", Reply::Ok({{"current_coin", 100}, {"current_cash", 5000}}), true, nullptr, 100, 5000},
        {"accepted without the cash", Reply::Ok({{"current_coin", 100}}), true, nullptr, 100, 9},
        {"accepted without balances", Reply::Json(R"({"code":"200","success":"true"})"), true, nullptr},
        {"duplicate order", Reply::Json(R"({"code":"13","success":"false"})"), true, "Duplicate order"},
        {"verification failed", Reply::Json(R"({"code":"14","success":"false"})"), true,
         "Verification failed"},
        {"upload refused", Reply::Json(R"({"code":"9","success":"false"})"), false, "Unable to upload data"},
        {"login no longer valid", Reply::Json(R"({"code":"20","success":"false"})"), false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A dialog left open by the previous case would otherwise be taken for this one's.
        UIManager::Instance()->CloseAllWindow();
        FrameDriver::Step(2);
        // Starts each case from an empty list, since some cases leave their own entry behind.
        // Older must come after this, or its entry would be wiped.
        UserData::GetInstance().purchaseRecordList = PurchaseRecordList{std::vector<PurchaseRecord>{}};
        Older();
        UserData::GetInstance().SetCoin(7, true);
        UserData::GetInstance().SetCash(9, true);
        std::mutex seenLock;
        std::string seenOnDisk;
        // The handler runs on the server's thread while the request is being answered, so what it
        // reads is the file as it stood before the game could see any reply. The lock guards the
        // string shared with the test's thread.
        server.SetHandler(kPath, [&](const FakeGameServer::Request&) {
            std::lock_guard<std::mutex> hold(seenLock);
            seenOnDisk = OnDisk();
            return c.reply;
        });
        // Created before the tap so that a message sent during the purchase is caught.
        testing_support::BusRecorder breaks({MessageDefine::Msg_BreakConnect});
        SellerLog& seller = AddSeller(c.name);
        // Requests from earlier cases are still counted, so the wait in Tap needs this case's
        // starting point.
        const size_t before = server.RequestsTo(kPath).size();
        Tap(seller, before);

        const FakeGameServer::Request sent = server.RequestsTo(kPath).back();
        // By now the purchase has replaced the "older-order" value that Older put here.
        const std::string order = PurchaseDataCache::curPayOder;
        {
            std::lock_guard<std::mutex> hold(seenLock);
            EXPECT_NE(seenOnDisk.find(order), std::string::npos) << "written before the verification arrived";
            EXPECT_NE(seenOnDisk.find(PurchaseDataCache::curPaySignature), std::string::npos);
        }
        EXPECT_EQ(sent.Field("identifier"), kPack.identifier);
        EXPECT_TRUE(sent.json["receipt"].is_object()) << "a JSON receipt goes in as an object";
        EXPECT_EQ(sent.json["receipt"]["orderId"], order);

        // The comparison is exact and ordered. "accepted" leaves {"older-order"}, while "upload
        // refused" leaves {"older-order", order}, the older entry first because it was written
        // first.
        std::vector<std::string> left = {"older-order"};
        if (!c.erased) left.push_back(order);
        EXPECT_EQ(Orders(), left);
        // The write may still be pending, so it is flushed before the file is compared with the
        // list in memory.
        ASSERT_TRUE(engine::FileStore::Flush());
        EXPECT_EQ(OnDisk(), PurchaseJournal::ToJson(*UserData::GetInstance().purchaseRecordList));
        // The case is picked by its name, so renaming it in the table means changing this text as
        // well.
        const bool disconnect = std::string(c.name) == "login no longer valid";
        // The start-up object's disconnect handling closes every window then.
        EXPECT_EQ(Showing(UIWindowName::Waiting), disconnect);
        EXPECT_EQ(seller.controls, (std::vector<bool>{false, true}));

        if (c.notice) {
            ASSERT_TRUE(Entered(UIWindowName::TipsSingleButton));
            EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::TipsSingleButton), "Bg/contentTxt"),
                      Translate(c.notice));
            EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::TipsSingleButton), "Bg/Button/ButtonTxt"),
                      Translate("Continue"));
        } else {
            EXPECT_FALSE(Showing(UIWindowName::TipsSingleButton));
        }
        // An erased entry alone does not mean a reward. "duplicate order" is erased but carries a
        // notice, so this is false and no reward callback is expected.
        const bool accepted = c.erased && !c.notice;
        EXPECT_EQ(seller.rewards.size(), accepted ? 1u : 0u);
        EXPECT_EQ(UserData::GetInstance().GetCoin(), c.coin);
        EXPECT_EQ(UserData::GetInstance().GetCash(), c.cash) << "the reply's balance, nothing added";
        EXPECT_EQ(breaks.Empty(), !disconnect);
        // The order id must not appear in any log line. The log is cleared after each case, so a
        // failure points to the case that wrote it.
        for (const engine::LogLine& line : log.Lines()) {
            EXPECT_EQ(line.text.find(order), std::string::npos) << line.text;
        }
        log.Clear();
    }
}

TEST_F(StoreSaleTest, ATransportFailureKeepsTheEntryAndRetrySendsTheSameReceiptWithoutTheStore) {
    // The queued reply is used first and the standing one afterwards: the first verification gets
    // the 500, the retry gets the accepted answer.
    server.QueueReplies(kPath, {Reply::Status(500)});
    server.SetReply(kPath, Reply::Ok({{"current_coin", 1}, {"current_cash", 2}}));
    SellerLog& seller = AddSeller("shop");
    Tap(seller);
    // Copied now because the bridge's values are deliberately overwritten before the retry.
    const std::string order = PurchaseDataCache::curPayOder;
    const std::string receipt = PurchaseDataCache::curPayJson;
    EXPECT_EQ(Orders(), (std::vector<std::string>{order}));
    ASSERT_TRUE(Entered(UIWindowName::TipsDoubleButton));
    engine::GameObject* dialog = Root(UIWindowName::TipsDoubleButton);
    EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/contentTxt"),
              Translate("Verification failed, please try again.(This operation won't produce a new payment). "
                        "You can also contact us to solve it. Thank you!"));
    EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/leftButton/leftButtonTxt"), Translate("Retry"));
    EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/rightButton/rightButtonTxt"), Translate("Contact us"));
    EXPECT_FALSE(Showing(UIWindowName::Waiting));

    // Another purchase's values in the bridge do not change what is retried.
    PurchaseDataCache::curPayIdentifier = "other.sku";
    PurchaseDataCache::curPayJson = R"({"orderId":"other"})";
    ASSERT_TRUE(UiDriver::Click(dialog, "Bg/leftButton"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return server.RequestsTo(kPath).size() == 2; }));
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    FrameDriver::Step(2);
    const auto requests = server.RequestsTo(kPath);
    // The receipt is sent as a JSON object, so the saved text is parsed and the two are compared
    // as values, not character by character.
    EXPECT_EQ(requests[1].json["receipt"], nlohmann::json::parse(receipt));
    EXPECT_EQ(requests[1].Field("identifier"), kPack.identifier);
    EXPECT_EQ(fakes->store.Purchases().size(), 1u) << "no second store payment";
    EXPECT_TRUE(Orders().empty());
    EXPECT_EQ(seller.rewards.size(), 1u);
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
}

TEST_F(StoreSaleTest, AJournalThatCannotBeWrittenStillVerifiesAndReachesTheFileWithTheNextChange) {
    // Code 9 keeps the entry, so the first purchase stays in the journal. The second is accepted,
    // and its settling is the next change that gets the file written.
    server.QueueReplies(kPath, {Reply::Json(R"({"code":"9","success":"false"})")});
    server.SetReply(kPath, Reply::Ok({{"current_coin", 1}, {"current_cash", 2}}));
    // Stops the write just before its rename, so the journal file never appears under its own
    // name.
    engine::FileStore::SetCrashPointForTests([](std::string_view step) { return step == "before-rename"; });
    SellerLog& seller = AddSeller("shop");
    Tap(seller);
    const std::string first = PurchaseDataCache::curPayOder;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "written with its next change"));
    EXPECT_EQ(Orders(), (std::vector<std::string>{first})) << "kept in memory";
    EXPECT_FALSE(engine::FileStore::Exists(kJournalFile));
    EXPECT_FALSE(engine::FileStore::Flush()) << "the write failed";
    // Clears the hook. It has to happen before the second purchase, or that write would fail too.
    engine::FileStore::SetCrashPointForTests({});

    // Closes the notice that the refused upload opened before the second tap.
    UIManager::Instance()->CloseAllWindow();
    FrameDriver::Step(2);
    // The first tap already produced one request, so this waits for the second.
    Tap(seller, 1);
    EXPECT_EQ(Orders(), (std::vector<std::string>{first})) << "the second purchase was settled";
    ASSERT_TRUE(engine::FileStore::Flush());
    EXPECT_NE(OnDisk().find(first), std::string::npos) << "the first entry is on disk now";
    EXPECT_EQ(OnDisk().find(PurchaseDataCache::curPayOder), std::string::npos);
}

TEST_F(StoreSaleTest, TheDialogsSpeakThePlayersLanguage) {
    auto& table = engine::LocalizationTable::Instance();
    ASSERT_EQ(table.LoadFromResource(starter::kLocalizationResource), "");
    // The language is chosen before the tap so that the dialog is built with it.
    ASSERT_TRUE(table.SetCurrentLanguage("chinese", true));
    server.SetReply(kPath, Reply::Status(500));
    SellerLog& seller = AddSeller("shop");
    Tap(seller);
    ASSERT_TRUE(Entered(UIWindowName::TipsDoubleButton));
    engine::GameObject* dialog = Root(UIWindowName::TipsDoubleButton);
    // Literal texts, not Translate: comparing the table with itself would not notice a missing or
    // wrong translation.
    EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/contentTxt"),
              "验证失败，请重试（此操作不会产生新的付款）。您也可以联系我们解决。谢谢！");
    EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/leftButton/leftButtonTxt"), "重试");
    EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/rightButton/rightButtonTxt"), "联系我们");
}

TEST_F(StoreSaleTest, ContactUsLeavesTheEntryForTheRestore) {
    server.SetReply(kPath, Reply::Status(503));
    SellerLog& seller = AddSeller("shop");
    Tap(seller);
    ASSERT_TRUE(Entered(UIWindowName::TipsDoubleButton));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/rightButton"));
    // Gives the click's effects time to show, including a second verification, which the count
    // below rules out.
    FrameDriver::RunFor(1);
    EXPECT_TRUE(log.Contains("Contact")) << "the feedback window was asked for";
    EXPECT_EQ(Orders().size(), 1u);
    EXPECT_EQ(server.RequestsTo(kPath).size(), 1u);
    ASSERT_TRUE(engine::FileStore::Flush());
    EXPECT_NE(OnDisk().find(PurchaseDataCache::curPayOder), std::string::npos);
}

TEST_F(StoreSaleTest, AReceiptThatOnlyLooksLikeJsonReachesTheServerAsText) {
    server.SetReply(kPath, Reply::Ok({{"current_coin", 1}, {"current_cash", 2}}));
    // The text starts like an object but breaks off after "x":, so it does not parse. It must then
    // arrive unchanged as a string, where a complete receipt arrives as an object.
    fakes->store.SetReceipt(R"({"orderId":"GPA.9","x":)");
    SellerLog& seller = AddSeller("shop");
    Tap(seller);
    const FakeGameServer::Request sent = server.RequestsTo(kPath).back();
    EXPECT_EQ(sent.json["receipt"], R"({"orderId":"GPA.9","x":)");
}

TEST_F(StoreSaleTest, OneTapOfOneOfTwoSellersMakesOnePaymentOneEntryAndOneVerification) {
    server.SetReply(kPath, Reply::Ok({{"current_coin", 1}, {"current_cash", 2}}));
    // Both sellers are alive during the payment, so either could react to the store's answer. The
    // untapped one must not even have its controls switched.
    SellerLog& tapped = AddSeller("shop");
    SellerLog& other = AddSeller("floating shop");
    Tap(tapped);
    EXPECT_EQ(fakes->store.Purchases().size(), 1u);
    EXPECT_EQ(server.RequestsTo(kPath).size(), 1u);
    EXPECT_EQ(tapped.rewards.size(), 1u);
    EXPECT_TRUE(other.rewards.empty());
    EXPECT_TRUE(other.controls.empty());
    EXPECT_TRUE(Orders().empty());
}

TEST_F(StoreSaleTest, ASellerWhosePurchaseEndedWithoutItsResultAnswersNoLaterPayment) {
    server.SetReply(kPath, Reply::Ok({{"current_coin", 1}, {"current_cash", 2}}));
    // Only the first payment goes unanswered; the second falls back to the default success set in
    // SetUp.
    fakes->store.QueueOutcomes({PurchaseOutcome::NoAnswer});
    SellerLog& first = AddSeller("shop");
    SellerLog& second = AddSeller("floating shop");
    ASSERT_TRUE(first.sale->Sell(kPack));
    fakes->native.SendCallback(native::kOnPayFailed, "");  // a failure that names no product
    FrameDriver::Step(3);
    // Sell refuses while a payment is running, so the second tap can only work once this flag is
    // down.
    ASSERT_FALSE(SDKManager::purchasing);
    Tap(second);
    // If the first seller were still marked, both could answer the second payment, giving two
    // requests and two rewards for one purchase.
    EXPECT_FALSE(first.sale->Marked());
    EXPECT_EQ(server.RequestsTo(kPath).size(), 1u);
    EXPECT_TRUE(first.rewards.empty());
    EXPECT_EQ(second.rewards.size(), 1u);
    EXPECT_TRUE(Orders().empty());
}

TEST_F(StoreSaleTest, AFailedPaymentWritesNothingAndOnlyTheTappedSellerSaysSo) {
    fakes->store.SetDefaultOutcome(PurchaseOutcome::Fail);
    SellerLog& tapped = AddSeller("shop");
    SellerLog& other = AddSeller("floating shop");
    ASSERT_TRUE(tapped.sale->Sell(kPack));
    ASSERT_TRUE(Entered(UIWindowName::TipsSingleButton));
    engine::GameObject* dialog = Root(UIWindowName::TipsSingleButton);
    EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/contentTxt"), Translate("Purchase failed!"));
    EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/Button/ButtonTxt"), Translate("Continue"));
    EXPECT_EQ(tapped.controls, (std::vector<bool>{false, true}));
    EXPECT_TRUE(other.controls.empty());
    EXPECT_FALSE(log.Contains("PushWindow Duplicate Error")) << "one dialog asked for";
    EXPECT_FALSE(tapped.sale->Marked());
    // Keeps running for half a second so that a late journal write or request would be caught by
    // the checks that follow.
    FrameDriver::RunFor(0.5f);
    EXPECT_FALSE(engine::FileStore::Exists(kJournalFile));
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(StoreSaleTest, AStoreThatCannotAnswerFailsInsideTheTap) {
    // Replaces the Android platform that SetUp chose.
    engine::Application::SetPlatform(engine::RuntimePlatform::Other);
    SellerLog& seller = AddSeller("shop");
    // Sell still returns true: the result says the tap was taken, not that the payment worked. No
    // frame runs before the checks, so the failure has to arrive during this call.
    ASSERT_TRUE(seller.sale->Sell(kPack));
    EXPECT_EQ(seller.controls, (std::vector<bool>{false, true})) << "answered within the call";
    EXPECT_FALSE(seller.sale->Marked());
    EXPECT_FALSE(SDKManager::purchasing);
}

TEST_F(StoreSaleTest, ATapWhileAPaymentRunsDoesNothing) {
    // With no answer the payment stays open, which keeps the purchasing flag up for the taps
    // below.
    fakes->store.SetDefaultOutcome(PurchaseOutcome::NoAnswer);
    SellerLog& first = AddSeller("shop");
    SellerLog& second = AddSeller("floating shop");
    ASSERT_TRUE(first.sale->Sell(kPack));
    FrameDriver::Step(3);
    ASSERT_TRUE(SDKManager::purchasing);
    // The flag is shared by all sellers, so a refusal does not depend on which seller started the
    // payment. A refused tap leaves its seller unmarked and its controls untouched.
    EXPECT_FALSE(second.sale->Sell(kPack));
    EXPECT_FALSE(first.sale->Sell(kPack)) << "the tapped seller too";
    FrameDriver::Step(3);
    EXPECT_FALSE(second.sale->Marked());
    EXPECT_TRUE(second.controls.empty());
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
    EXPECT_EQ(fakes->store.Purchases().size(), 1u);
}

// The store reports a product other than the one the seller sells: it is not this sale's payment.
TEST_F(StoreSaleTest, ASuccessForAnotherProductLeavesTheMarkedSellerWaiting) {
    fakes->store.SetDefaultOutcome(PurchaseOutcome::NoAnswer);
    SellerLog& seller = AddSeller("shop");
    ASSERT_TRUE(seller.sale->Sell(kPack));
    FrameDriver::Step(3);
    ASSERT_TRUE(seller.sale->Marked());
    // The order id comes in its own callback ahead of the success, which names the product. Here
    // that is cash.pack.9, while the seller waits for cash.pack.3.
    fakes->native.SendCallback(native::kOnPaySuccessOrder, "other-order");
    fakes->native.SendCallback(native::kOnPaySuccess, "cash.pack.9");
    FrameDriver::RunFor(0.5f);
    EXPECT_TRUE(seller.sale->Marked()) << "still waiting for its own product";
    // Only the switch-off was heard; the controls stay off because this sale has not ended.
    EXPECT_EQ(seller.controls, std::vector<bool>{false});
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
    EXPECT_FALSE(engine::FileStore::Exists(kJournalFile));
    EXPECT_TRUE(Orders().empty());
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(StoreSaleTest, ASuccessNoSellerStartedWritesNothing) {
    SellerLog& seller = AddSeller("shop");
    fakes->native.SendCallback(native::kOnPaySuccessOrder, "stray-order");
    // The product is the very one the seller would sell, so a matching identifier is not enough.
    // Without a Sell call first, nothing is written, sent or reported to the seller.
    fakes->native.SendCallback(native::kOnPaySuccess, kPack.identifier);
    FrameDriver::RunFor(0.5f);
    EXPECT_FALSE(engine::FileStore::Exists(kJournalFile));
    EXPECT_TRUE(Orders().empty());
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_TRUE(seller.controls.empty());
}

}  // namespace
}  // namespace game
