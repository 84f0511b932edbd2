/*
 * Runs purchases from SDKManager::Buy through a fake or desktop store and checks what they leave
 * behind: bus messages, order lists, the purchasing flag and analytics events. A store outcome is
 * queued before Buy, and frames are then stepped so that the answer can arrive. In the recorded
 * Msg_UploadPay entries, 0 marks a started order, 1 a paid one, 2 a failed one and 3 a cancelled
 * one. A second fixture calls the revenue counting functions directly, since their totals and
 * thresholds do not depend on a store round trip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FileStore.h"
#include "engine/core/Settings.h"
#include "engine/core/WallClock.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/DesktopNativeLayer.h"
#include "src/platform/bridge/NativeLayer.h"
#include "src/platform/bridge/PlatformServices.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/store/PurchaseDataCache.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/scenes/GameSingletons.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/GameTest.h"
#include "tests/support/PlatformFakes.h"

namespace game {
namespace {

using engine::RuntimePlatform;
using testing_support::PurchaseOutcome;

// The purchase messages, recorded with their text or journal number.
const std::vector<std::string> kPayMessages = {"Msg_PaySuccess", "Msg_PayFailed", "Msg_UploadPay"};

// Starts from a state where a purchase can succeed: Android with the Google Play channel, fake
// services, user u42 and one known product, cash_499. Tests change the platform, channel or
// product from there.
class StorePurchaseTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        fakes = std::make_unique<testing_support::PlatformFakes>();
        GameData::GetInstance();
        ProjectConst::IsDebug = false;
        engine::Application::SetPlatform(RuntimePlatform::Android);
        SetChannel(AppChannel::GooglePlay);
        UserData::GetInstance().user_id = "u42";
        SDKManager::GetInstance();
        // Tokens are the role name with a t_ prefix, so the attribution fake's list shows which
        // role fired: payStart is recorded as t_payStart.
        for (const char* role : {"payStart", "payFailed", "payVerified", "payCompleted", "payFirst", "pay199",
                                 "pay1999", "pay4999", "pay9999", "pay200", "pay300"})
            Statistics::SetEventToken(role, std::string("t_") + role);
        PurchaseConfig product;
        product.id = "cash_499";
        product.price = "$4.99";
        product.name = "Cash";
        GameData::GetInstance().PurchaseData["cash_499"] = product;
    }
    // The fakes are destroyed and the services put back to the desktop ones before the base
    // teardown.
    void TearDown() override {
        fakes.reset();
        PlatformServices::ResetToDesktop();
        GameTest::TearDown();
    }
    static void SetChannel(AppChannel channel) { GameData::GetInstance().projectConfig.Channel = channel; }
    // Queues the outcome first, because Buy consumes it, then steps four frames so the store's
    // answer is processed before the caller checks anything.
    void Finish(const std::string& sku, PurchaseOutcome outcome) {
        fakes->store.QueueOutcomes({outcome});
        SDKManager::Buy(sku, "Cash", "A pack", 499, 7, 1);
        Step(4);
    }
    std::vector<std::string> Attribution() const { return fakes->attribution.events; }

    std::unique_ptr<testing_support::PlatformFakes> fakes;
};

TEST_F(StorePurchaseTest, SuccessJournalsMessagesAndEventsInOrder) {
    fakes->analytics.CheckDependencies([](bool) {});
    Statistics::IsSupportFirebase();
    Step(2);
    testing_support::BusRecorder probe(kPayMessages);
    // Captures the state at the moment the success message is delivered. Listeners must still see
    // the purchase as running and its identifier filled in; the flag is cleared afterwards.
    struct Spy {
        bool flag = false;
        std::string identifier;
        void On(const funmsg::Payload&) {
            flag = SDKManager::purchasing;
            identifier = PurchaseDataCache::curPayIdentifier;
        }
    } spy;
    UnsafeMsgCenter::Instance().Register("Msg_PaySuccess", funmsg::Bind(&spy, &Spy::On));

    fakes->store.QueueOutcomes({PurchaseOutcome::Success});
    SDKManager::Buy("cash_499", "Cash", "A pack", 499, 7, 1);
    EXPECT_TRUE(SDKManager::purchasing);
    SDKManager::Buy("other", "x", "y", 199, 0, 0);  // dropped while one runs
    Step(4);
    // The spy is a local object, so its handler has to be removed before the test returns. Binding
    // the same object and method again identifies the registration.
    UnsafeMsgCenter::Instance().Remove("Msg_PaySuccess", funmsg::Bind(&spy, &Spy::On));

    ASSERT_EQ(fakes->store.Purchases().size(), 1u);
    EXPECT_EQ(fakes->store.Purchases()[0].sku, "cash_499");
    EXPECT_EQ(probe.Entries(),
              (std::vector<std::string>{"Msg_UploadPay:0", "Msg_UploadPay:1", "Msg_PaySuccess:cash_499"}));
    EXPECT_TRUE(spy.flag);
    EXPECT_EQ(spy.identifier, "cash_499");
    EXPECT_FALSE(SDKManager::purchasing);
    const UserData& user = UserData::GetInstance();
    ASSERT_EQ(user.startList.list.size(), 1u);
    // A result of 0 from rfind with position 0 means the order number starts with the user id.
    EXPECT_EQ(user.startList.list[0].local_oder.rfind("u42", 0), 0u);
    EXPECT_EQ(user.startList.list[0].channel, "GooglePlay");
    ASSERT_EQ(user.finishList.list.size(), 1u);
    EXPECT_EQ(user.finishList.list[0].item_id, "7");
    EXPECT_TRUE(user.PayUser);
    EXPECT_TRUE(user.firebaseRecord.isPay);
    // A successful purchase sends just the start event here. The first-payment, completion and
    // threshold events come from the counting functions tested further down.
    EXPECT_EQ(Attribution(), (std::vector<std::string>{"t_payStart"}));
    bool sawValue = false;
    // The price text $4.99 is split into its symbol and its number: the event carries $ as
    // parameter and 4.99 as value.
    for (const auto& e : fakes->analytics.appEvents)
        if (e.name == "Pur_IapValue" && e.parameter == "$") sawValue = std::abs(e.value - 4.99) < 1e-9;
    EXPECT_TRUE(sawValue);
}

// Both outcomes clear the flag and send Msg_PayFailed, so the message alone cannot tell them
// apart. The difference lies in the journal number, 2 or 3, in the list that receives the order,
// and in the failure event, which a cancellation does not send.
TEST_F(StorePurchaseTest, FailAndCancelClearTheFlagAndTellApart) {
    testing_support::BusRecorder probe(kPayMessages);
    Finish("cash_499", PurchaseOutcome::Fail);
    EXPECT_FALSE(SDKManager::purchasing);
    Finish("cash_499", PurchaseOutcome::Cancel);
    EXPECT_FALSE(SDKManager::purchasing);
    EXPECT_EQ(probe.Entries(),
              (std::vector<std::string>{"Msg_UploadPay:0", "Msg_UploadPay:2", "Msg_PayFailed:cash_499",
                                        "Msg_UploadPay:0", "Msg_UploadPay:3", "Msg_PayFailed:cash_499"}));
    EXPECT_EQ(UserData::GetInstance().failList.list.size(), 1u);
    EXPECT_EQ(UserData::GetInstance().cancelList.list.size(), 1u);
    EXPECT_EQ(Attribution(), (std::vector<std::string>{"t_payStart", "t_payFailed", "t_payStart"}));
}

TEST_F(StorePurchaseTest, AStoreIdThatIsNotUtf8StillJournalsThePaidOrder) {
    testing_support::BusRecorder probe(kPayMessages);
    // The answer is sent straight to the bridge with no Buy before it, so the journal shows 1
    // without a preceding 0. The bytes FF and FE cannot occur in UTF-8; the message still carries
    // them unchanged.
    NativeLayer::SendToBridge("OnPaySuccess", "cash_\xff\xfe");
    Step(2);
    EXPECT_EQ(probe.Entries(), (std::vector<std::string>{"Msg_UploadPay:1", "Msg_PaySuccess:cash_\xff\xfe"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not valid UTF-8"));

    // A restart reads the entry back, its bad bytes replaced.
    ASSERT_TRUE(engine::FileStore::Flush());
    // The flush comes before the reset so that the order is on disk when memory is dropped. The
    // user id is then set again before the records are read.
    GameSingletons::ResetAll();
    UserData& user = UserData::GetInstance();
    user.user_id = "u42";
    user.ReadOderRecord();
    ASSERT_EQ(user.finishList.list.size(), 1u);
    // Two invalid bytes give two replacement characters, one for each.
    EXPECT_EQ(user.finishList.list[0].identifier, "cash_\uFFFD\uFFFD");
}

TEST_F(StorePurchaseTest, NoStoreRefusesUpFrontAndBlocksNothing) {
    struct Case {
        RuntimePlatform platform;
        AppChannel channel;
    };
    // The installed layer (the fakes') does not stand in for a store, unlike the desktop's own.
    for (const Case& c : {Case{RuntimePlatform::Other, AppChannel::GooglePlay},
                          Case{RuntimePlatform::IPhone, AppChannel::GooglePlay},
                          Case{RuntimePlatform::Android, AppChannel::AppStore}}) {
        engine::Application::SetPlatform(c.platform);
        SetChannel(c.channel);
        testing_support::BusRecorder probe(kPayMessages);
        // No frame is stepped before the checks: the refusal is immediate, and no journal entry
        // precedes the failure message, because no order was started.
        SDKManager::Buy("cash_499", "Cash", "A pack", 499, 7, 1);
        EXPECT_FALSE(SDKManager::purchasing);
        EXPECT_EQ(probe.Entries(), (std::vector<std::string>{"Msg_PayFailed:cash_499"}));
    }
    EXPECT_TRUE(fakes->store.Purchases().empty());
    // A later purchase where a store exists still goes through.
    engine::Application::SetPlatform(RuntimePlatform::Android);
    SetChannel(AppChannel::GooglePlay);
    Finish("cash_499", PurchaseOutcome::Success);
    EXPECT_EQ(fakes->store.Purchases().size(), 1u);
}

// The desktop's own native layer answers as a store, so a purchase there goes the whole way a phone's does:
// journaled, paid (or not) as its store setting says, with the receipt its server is told to accept.
TEST_F(StorePurchaseTest, TheDesktopLayerStandsInForAStore) {
    // Removes the fakes' layer, so the desktop layer answers the purchase.
    NativeLayer::SetInstance(nullptr);
    engine::Application::SetPlatform(RuntimePlatform::Other);
    const struct {
        const char* store;
        std::vector<std::string> messages;
    } cases[] = {
        {"success", {"Msg_UploadPay:0", "Msg_UploadPay:1", "Msg_PaySuccess:cash_499"}},
        {"cancel", {"Msg_UploadPay:0", "Msg_UploadPay:3", "Msg_PayFailed:cash_499"}},
        {"fail", {"Msg_UploadPay:0", "Msg_UploadPay:2", "Msg_PayFailed:cash_499"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        engine::Settings::Instance().SetString(DesktopNativeLayer::kStoreSimulationKey, c.store);
        // The success case runs first, so its receipt would otherwise still be there when the
        // cancel and fail cases check that they produced none.
        PurchaseDataCache::curPayJson.clear();
        testing_support::BusRecorder probe(kPayMessages);
        SDKManager::Buy("cash_499", "Cash", "A pack", 499, 7, 1);
        Step(4);
        EXPECT_FALSE(SDKManager::purchasing);
        EXPECT_EQ(probe.Entries(), c.messages);
        // With exceptions switched off, empty or broken text gives a discarded value instead of
        // throwing. Testing is_object first matters as well, since value() throws on anything that
        // is not an object.
        const nlohmann::json receipt = nlohmann::json::parse(PurchaseDataCache::curPayJson, nullptr, false);
        // Comparing with a std::string compares the text; two char pointers would compare
        // addresses.
        EXPECT_EQ(receipt.is_object() && receipt.value("simulated", false),
                  c.store == std::string("success"));
    }
    // Three cases start three orders, and the success case alone finishes one.
    EXPECT_EQ(UserData::GetInstance().startList.list.size(), 3u);
    EXPECT_EQ(UserData::GetInstance().finishList.list.size(), 1u);

    // Its stand-in is no App Store: that channel's purchases still go elsewhere.
    SetChannel(AppChannel::AppStore);
    testing_support::BusRecorder probe(kPayMessages);
    SDKManager::Buy("cash_499", "Cash", "A pack", 499, 7, 1);
    EXPECT_EQ(probe.Entries(), (std::vector<std::string>{"Msg_PayFailed:cash_499"}));
    EXPECT_EQ(UserData::GetInstance().startList.list.size(), 3u) << "refused before the journal";
}

// An exception from the native call is turned into an ordinary failure within Buy itself, without
// waiting for a frame. Clearing the flag is essential, because a purchase requested while it is
// set is dropped.
TEST_F(StorePurchaseTest, FailingNativeCallEndsThePurchase) {
    fakes->native.SetHandler("pay", [](const std::vector<std::string>&) -> std::string {
        throw std::runtime_error("billing unavailable");
    });
    testing_support::BusRecorder probe(kPayMessages);
    SDKManager::Buy("cash_499", "Cash", "A pack", 499, 7, 1);
    EXPECT_FALSE(SDKManager::purchasing);
    EXPECT_EQ(probe.Entries(),
              (std::vector<std::string>{"Msg_UploadPay:0", "Msg_UploadPay:2", "Msg_PayFailed:cash_499"}));
    EXPECT_TRUE(log.Contains("billing unavailable"));
    // An unknown product on the partner channel that needs its record ends the same way.
    SetChannel(AppChannel::KESTA);
    // This adds the second entry to the failed list; the first came from the throwing call above.
    SDKManager::Buy("unknown", "x", "y", 1, 0, 1);
    EXPECT_FALSE(SDKManager::purchasing);
    EXPECT_EQ(UserData::GetInstance().failList.list.size(), 2u);
}

// The channel decides the shape of the request: OPPO passes sku, name and amount, while KESTA
// passes a JSON record. Both orders fail, yet the store fake has still recorded what it was asked.
TEST_F(StorePurchaseTest, PayArgumentsByChannel) {
    SetChannel(AppChannel::OPPO);
    Finish("cash_499", PurchaseOutcome::Fail);
    SetChannel(AppChannel::KESTA);
    UserData::GetInstance().cash = 321;
    Finish("cash_499", PurchaseOutcome::Fail);
    const auto& calls = fakes->store.Purchases();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].form, PayRequest::Form::SkuNameAmount);
    EXPECT_EQ(calls[0].amount, 499);
    EXPECT_EQ(calls[0].productName, "Cash");
    EXPECT_EQ(calls[1].form, PayRequest::Form::RecordConsumable);
    nlohmann::json record = nlohmann::json::parse(calls[1].record);
    // The balance travels as text, so 321 becomes a quoted string in the record.
    EXPECT_EQ(record["OwnCash"], "321");
    EXPECT_EQ(record["order"].get<std::string>().rfind("u42", 0), 0u);
    // The exact field count means that adding or dropping a field in the record has to be matched
    // here.
    EXPECT_EQ(record.size(), 13u);
    // Partner channels send no attribution events at all.
    EXPECT_TRUE(Attribution().empty());
}

TEST_F(StorePurchaseTest, UnknownProductOrPriceSkipsPurchaseEvents) {
    // Neither an empty price nor one without a number can be turned into an amount. The order is
    // still finished and journaled, but the user is not marked as paying.
    for (const std::string price : {"", "abc"}) {
        GameData::GetInstance().PurchaseData["cash_499"].price = price;
        Finish("cash_499", PurchaseOutcome::Success);
        EXPECT_FALSE(SDKManager::purchasing);
    }
    Finish("unknown_sku", PurchaseOutcome::Success);
    // Two orders with unusable prices and one with an unknown sku make three finished orders.
    EXPECT_EQ(UserData::GetInstance().finishList.list.size(), 3u);
    EXPECT_FALSE(UserData::GetInstance().PayUser);
    EXPECT_FALSE(UserData::GetInstance().firebaseRecord.isPay);
}

TEST_F(StorePurchaseTest, ProductListUpdatesOnlyKnownCompleteEntries) {
    SDKManager* bridge = SDKManager::GetInstance();
    // Fields are separated by tabs: product id, local price, currency code. The second call lacks
    // the currency and is ignored whole, so the price stays at €5,49 and is not replaced by $1.
    bridge->CallOperation("ProductList", "cash_499\t€5,49\tEUR");
    bridge->CallOperation("ProductList", "cash_499\t$1");
    bridge->CallOperation("ProductList", "nope\t$1\tUSD");
    const PurchaseConfig& p = GameData::GetInstance().PurchaseData["cash_499"];
    EXPECT_EQ(p.local_price, "€5,49");
    EXPECT_EQ(p.currencyCode, "EUR");
    // count() looks without inserting, whereas operator[] would create the very entry whose
    // absence is being checked.
    EXPECT_EQ(GameData::GetInstance().PurchaseData.count("nope"), 0u);
}

// Adds a cash pack to the purchase fixture, so revenue counting can be tested without going
// through a store.
class PurchaseAnalyticsTest : public StorePurchaseTest {
protected:
    // Stores the pack under id 3 and makes it the current purchase. Call it before CountPayEvent,
    // which finds the pack through curPayId.
    void Pack(double price) {
        CashConfig pack;
        pack.id = 3;
        pack.price = price;
        pack.real_num = 500;
        pack.android_id = "cash_pack";
        GameData::GetInstance().CashData[3] = pack;
        PurchaseDataCache::curPayId = 3;
    }
};

TEST_F(PurchaseAnalyticsTest, CashPackEventsAndRoundedBusinessAmount) {
    PurchaseDataCache::curPayJson = "{receipt}";
    PurchaseDataCache::curPaySignature = "sig";
    Pack(4.99);
    // The business amount is in cents, so 4.99 becomes 499. As the first payment it also sends
    // t_payFirst, and a total of 4.99 reaches t_pay199 but none of the higher thresholds.
    SDKManager::CountPayEvent();
    EXPECT_EQ(fakes->analytics.designEvents, (std::vector<std::string>{"pay_4.99"}));
    ASSERT_EQ(fakes->analytics.businessEvents.size(), 1u);
    EXPECT_EQ(fakes->analytics.businessEvents[0].amount, 499);
    EXPECT_EQ(fakes->analytics.businessEvents[0].receipt, "{receipt}");
    EXPECT_EQ(fakes->analytics.businessEvents[0].signature, "sig");
    ASSERT_EQ(fakes->analytics.resourceEvents.size(), 1u);
    EXPECT_EQ(fakes->analytics.resourceEvents[0].itemId, "cash_pack");
    ASSERT_EQ(fakes->attribution.revenues.size(), 1u);
    EXPECT_EQ(Attribution(), (std::vector<std::string>{"t_payFirst", "t_payCompleted", "t_pay199"}));
}

TEST_F(PurchaseAnalyticsTest, DesignBucketWithinATenth) {
    struct Case {
        double price;
        std::vector<std::string> events;
    };
    // A price counts towards a bucket when it lies within 0.1 of it: 2.05 is 0.06 from 1.99 and
    // 9.9 is 0.09 from 9.99, so both match. 3.0 is near no bucket, and 100.2 is 0.21 away from
    // 99.99.
    for (const Case& c : {Case{2.05, {"pay_1.99"}}, Case{3.0, {}}, Case{9.9, {"pay_9.99"}},
                          Case{99.99, {"pay_99.99"}}, Case{100.2, {}}}) {
        fakes->analytics.designEvents.clear();
        Pack(c.price);
        SDKManager::CountPayEvent();
        EXPECT_EQ(fakes->analytics.designEvents, c.events) << c.price;
    }
}

TEST_F(PurchaseAnalyticsTest, SpendThresholdsOnePerPurchaseHighestPendingFirst) {
    struct Step {
        float price;
        std::string threshold;
    };
    // Running totals are 99.99, 101.98, 103.97, 105.96, 107.95 and 207.95. The first payment
    // already reaches four thresholds, but one is sent per purchase from the highest down, so the
    // next three small payments send the rest. The fifth has none pending, and the last crosses
    // 200.
    const Step steps[] = {{99.99f, "t_pay9999"}, {1.99f, "t_pay4999"}, {1.99f, "t_pay1999"},
                          {1.99f, "t_pay199"},   {1.99f, ""},          {100.f, "t_pay200"}};
    for (const Step& s : steps) {
        fakes->attribution.events.clear();
        SDKManager::CountPaySpecial("special", s.price);
        std::vector<std::string> expected;
        // The first-payment event is expected in the opening step alone, when the stored payment
        // count has just become 1.
        if (engine::Settings::Instance().GetInt("pay") == 1 && &s == &steps[0])
            expected.push_back("t_payFirst");
        expected.push_back("t_payCompleted");
        if (!s.threshold.empty()) expected.push_back(s.threshold);
        EXPECT_EQ(Attribution(), expected) << s.price;
    }
    // The stored total is a float built up over six additions, hence the tolerance.
    EXPECT_NEAR(engine::Settings::Instance().GetFloat("amount"), 207.95f, 0.01f);
}

TEST_F(PurchaseAnalyticsTest, PartnerChannelsAndTestDevicesGate) {
    // On this partner channel a purchase still sends its design event, while business, attribution
    // and revenue events are held back.
    SetChannel(AppChannel::OPPO);
    SDKManager::CountPaySpecial("special", 4.99f);
    EXPECT_TRUE(fakes->analytics.businessEvents.empty());
    EXPECT_TRUE(Attribution().empty());
    EXPECT_TRUE(fakes->attribution.revenues.empty());
    EXPECT_EQ(fakes->analytics.designEvents, (std::vector<std::string>{"pay_special"}));

    SetChannel(AppChannel::GooglePlay);
    // A test device is gated the other way round: design and business events stop.
    Statistics::isTestDevice = true;
    fakes->analytics.designEvents.clear();
    SDKManager::CountPaySpecial("special", 4.99f);
    EXPECT_TRUE(fakes->analytics.designEvents.empty());
    EXPECT_TRUE(fakes->analytics.businessEvents.empty());
    EXPECT_FALSE(Attribution().empty());  // attribution still goes out
}

}  // namespace
}  // namespace game
