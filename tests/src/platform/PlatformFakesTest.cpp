/*
 * Pins down how the platform fakes behave, since other tests rely on them: the store, ad SDK,
 * push, social login and local notifications. Each test scripts outcomes, makes calls through the
 * same interfaces the game uses, and steps a frame to receive the answers, which are held back
 * until then. Store results travel as native callbacks to a BridgeRecorder, ad results go to
 * registered listeners, and the others use the callback passed in. The last test runs against the
 * desktop social service instead of a fake.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "src/platform/ads/AdMediation.h"
#include "src/platform/bridge/NativeLayer.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/PlatformServices.h"
#include "src/platform/notify/LocalNotifications.h"
#include "src/platform/notify/PushService.h"
#include "src/platform/social/SocialGraph.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FakeNativeLayer.h"
#include "tests/support/PlatformFakes.h"

namespace game {
namespace {

using testing_support::AdShowOutcome;
using testing_support::BridgeRecorder;
using testing_support::PurchaseOutcome;

class PlatformFakesTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        PlatformServices::ResetToDesktop();
        EngineTest::TearDown();
    }

    // These are the callback names the recorder binds. A store callback missing from this list
    // would not be recorded, and the delivery counts below would be off.
    static std::vector<std::string> StoreCallbacks() {
        return {native::kProductList,      native::kOnPaySuccessSign, native::kOnPaySuccessOrder,
                native::kOnPaySuccessJson, native::kOnPaySuccess,     native::kOnPayFailed,
                native::kOnPayCancel};
    }

    // "name:text" of every delivery.
    static std::vector<std::string> Seen(const BridgeRecorder& bridge) {
        std::vector<std::string> seen;
        for (const auto& d : bridge.Deliveries()) seen.push_back(d.name + ":" + d.text);
        return seen;
    }
};

TEST_F(PlatformFakesTest, StoreEndsEachPurchaseWithItsScriptedOutcome) {
    testing_support::PlatformFakes fakes;
    BridgeRecorder* bridge = BridgeRecorder::Create(StoreCallbacks());
    // Outcomes are taken in purchase order, one per payment. The fifth payment finds the queue
    // empty and falls back to failure.
    fakes.store.QueueOutcomes({PurchaseOutcome::Success, PurchaseOutcome::Fail, PurchaseOutcome::Cancel,
                               PurchaseOutcome::NoAnswer});
    NativeLayer& layer = NativeLayer::Instance();
    layer.CallStatic(native::kPay, {"pack_1", "1"});
    // The arguments decide how a payment is read: four of them are taken as a product with name
    // and amount, while the next call passes a JSON record whose id becomes the product.
    layer.CallStatic(native::kPay, {"pack_2", "Pack", "Two", "499"});
    layer.CallStatic(native::kPay, {R"({"id":"pack_3","price":"$1.99"})", "1"});
    layer.CallStatic(native::kPay, {"pack_4", "1"});
    layer.CallStatic(native::kPay, {"pack_5", "1"});  // the default outcome: failure
    Step(1);

    std::vector<std::string> seen = Seen(*bridge);
    // A success sends four callbacks, a failure or a cancellation one, and NoAnswer none: 4 + 1 +
    // 1 + 0 + 1 = 7. The check stops the test here, before the entries are read by index.
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[0], std::string(native::kOnPaySuccessSign) + ":fake-signature-1");
    EXPECT_EQ(seen[1], std::string(native::kOnPaySuccessOrder) + ":fake-order-1");
    // The third callback carries a JSON text, so the product id is read from the parsed record.
    EXPECT_EQ(nlohmann::json::parse(bridge->Deliveries()[2].text)["productId"], "pack_1");
    EXPECT_EQ(seen[3], std::string(native::kOnPaySuccess) + ":pack_1");
    EXPECT_EQ(seen[4], std::string(native::kOnPayFailed) + ":pack_2");
    EXPECT_EQ(seen[5], std::string(native::kOnPayCancel) + ":pack_3");
    EXPECT_EQ(seen[6], std::string(native::kOnPayFailed) + ":pack_5");

    ASSERT_EQ(fakes.store.Purchases().size(), 5u);
    EXPECT_EQ(fakes.store.Purchases()[1].form, PayRequest::Form::SkuNameAmount);
    EXPECT_EQ(fakes.store.Purchases()[1].amount, 499);
    EXPECT_EQ(fakes.store.Purchases()[2].form, PayRequest::Form::RecordConsumable);
    // The payment that got no answer is counted too, both by the store and by the native layer.
    EXPECT_EQ(fakes.native.CallCount(native::kPay), 5u);
}

TEST_F(PlatformFakesTest, StoreRestoresOwnedProductsAndSendsItsProductList) {
    testing_support::PlatformFakes fakes;
    BridgeRecorder* bridge = BridgeRecorder::Create(StoreCallbacks());
    fakes.store.AddProduct({"noads", "$1.99", "USD", "1990000"});
    fakes.store.AddProduct({"pack_1", "4,99 €", "EUR", "4990000"});
    NativeLayer& layer = NativeLayer::Instance();
    EXPECT_EQ(layer.CallStatic(native::kGetSkuPrice, {"pack_1"}), "4,99 €");
    EXPECT_EQ(layer.CallStatic(native::kGetAmountMicrosPrice, {"noads"}), "1990000");
    EXPECT_EQ(layer.CallStatic(native::kGetSkuPrice, {"unknown"}), "");

    // The list goes out as one callback per product, in the order they were added, with id, price
    // and currency separated by tabs. The micros price is not part of it.
    fakes.store.SendProductList();
    layer.CallStatic(native::kRestore, {"noads"});  // not owned: no answer
    fakes.store.QueueOutcomes({PurchaseOutcome::Success, PurchaseOutcome::Success});
    // The second argument tells a lasting product ("0") from a consumable ("1"). Only the former
    // is kept as owned after a success, and so can be restored.
    layer.CallStatic(native::kPay, {"noads", "0"});
    layer.CallStatic(native::kPay, {"pack_1", "1"});
    Step(1);
    EXPECT_TRUE(fakes.store.Owns("noads"));
    EXPECT_FALSE(fakes.store.Owns("pack_1")) << "consumables are not owned";

    // Taken after the purchases have arrived, so that the growth below is due to the restores
    // alone.
    const size_t before = bridge->Deliveries().size();
    layer.CallStatic(native::kRestore, {"noads"});
    layer.CallStatic(native::kRestore, {"pack_1"});
    Step(1);
    std::vector<std::string> seen = Seen(*bridge);
    EXPECT_EQ(seen[0], std::string(native::kProductList) + ":noads\t$1.99\tUSD");
    EXPECT_EQ(seen[1], std::string(native::kProductList) + ":pack_1\t4,99 €\tEUR");
    // Restoring the owned product repeats the four success callbacks, and the consumable adds
    // nothing, which gives exactly four more.
    ASSERT_EQ(seen.size(), before + 4);
    EXPECT_EQ(seen.back(), std::string(native::kOnPaySuccess) + ":noads");
    // Requests are recorded whether or not they are answered, including the one made before the
    // purchase.
    EXPECT_EQ(fakes.store.Restores(), (std::vector<std::string>{"noads", "noads", "pack_1"}));
}

// Records every report as "report:unit".
class AdReports : public AdMediationListener {
public:
    void OnSdkInitialized(bool success, const std::string& country) override {
        seen.push_back(std::string(success ? "init:" : "initFailed:") + country);
    }
    void OnAdLoaded(AdFormat, const std::string& id, const AdInfo& info) override {
        seen.push_back("loaded:" + id);
        // Keeps the network of the latest loaded report only; the revenue further down is kept in
        // the same way.
        network = info.networkName;
    }
    void OnAdLoadFailed(AdFormat, const std::string& id, const AdError& e) override {
        seen.push_back("loadFailed:" + id + ":" + std::to_string(e.code));
    }
    void OnAdDisplayed(AdFormat, const std::string& id, const AdInfo&) override {
        seen.push_back("displayed:" + id);
    }
    void OnAdDisplayFailed(AdFormat, const std::string& id, const AdError&, const AdInfo&) override {
        seen.push_back("displayFailed:" + id);
    }
    void OnAdRewardReceived(const std::string& id, const AdReward&, const AdInfo&) override {
        seen.push_back("reward:" + id);
    }
    void OnAdHidden(AdFormat, const std::string& id, const AdInfo&) override {
        seen.push_back("hidden:" + id);
    }
    void OnAdRevenuePaid(AdFormat, const std::string& id, const AdInfo& info) override {
        seen.push_back("revenue:" + id);
        revenue = info.revenue;
    }
    std::vector<std::string> seen;
    std::string network;
    double revenue = 0;
};

TEST_F(PlatformFakesTest, AdSdkDeliversItsReportsInOrderInALaterFrame) {
    testing_support::PlatformFakes fakes;
    AdMediation& ads = AdMediation::Instance();
    AdReports reports;
    ads.AddListener(&reports);
    // One failure is queued and Initialize is called twice, so the first call uses it up and the
    // second gets the default success.
    fakes.ads.QueueInitResults({false});
    fakes.ads.SetCountry("BR");
    fakes.ads.QueueLoadResults("r1", {false});
    fakes.ads.SetRevenue(0.25);

    ads.Initialize();
    // Still false right after the call, since the state changes when the report is delivered and
    // not when the call is made.
    EXPECT_FALSE(ads.IsInitialized());
    ads.Initialize();
    ads.LoadAd(AdFormat::Rewarded, "r1");
    EXPECT_TRUE(reports.seen.empty()) << "reports never arrive during the call";
    Step(1);
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(ads.ConfigurationCountry(), "BR");
    // One frame delivers all three waiting reports in call order. The country comes with the
    // failed start too, and the scripted load failure carries code 2.
    EXPECT_EQ(reports.seen, (std::vector<std::string>{"initFailed:BR", "init:BR", "loadFailed:r1:2"}));

    reports.seen.clear();
    // The single queued failure has been used, so the same unit now loads by default.
    ads.LoadAd(AdFormat::Rewarded, "r1");
    ads.LoadAd(AdFormat::Interstitial, "i1");
    EXPECT_FALSE(ads.IsAdReady(AdFormat::Rewarded, "r1")) << "ready only once the loaded report is out";
    Step(1);
    EXPECT_TRUE(ads.IsAdReady(AdFormat::Rewarded, "r1"));
    EXPECT_EQ(reports.network, testing_support::FakeAdMediation::kNetworkName);

    fakes.ads.QueueShowOutcomes("r1", {AdShowOutcome::Completed});
    ads.ShowAd(AdFormat::Rewarded, "r1");
    EXPECT_FALSE(ads.IsAdReady(AdFormat::Rewarded, "r1")) << "a shown ad is used up";
    // The ad was used up by the show before it, so this one ends in displayFailed. It still counts
    // among the three ShowAd calls.
    ads.ShowAd(AdFormat::Rewarded, "r1");
    ads.ShowAd(AdFormat::Interstitial, "i1");  // Completed by default: no reward for an interstitial
    Step(1);
    // The reports of one show stay together and shows follow in call order. For a completed
    // rewarded ad that is displayed, revenue, reward, hidden; the interstitial has the same series
    // without the reward.
    EXPECT_EQ(reports.seen, (std::vector<std::string>{"loaded:r1", "loaded:i1", "displayed:r1", "revenue:r1",
                                                      "reward:r1", "hidden:r1", "displayFailed:r1",
                                                      "displayed:i1", "revenue:i1", "hidden:i1"}));
    EXPECT_DOUBLE_EQ(reports.revenue, 0.25);
    EXPECT_EQ(fakes.ads.CallCount("ShowAd"), 3u);
}

TEST_F(PlatformFakesTest, AdShowOutcomesAndListenerRemoval) {
    testing_support::PlatformFakes fakes;
    AdMediation& ads = AdMediation::Instance();
    AdReports kept, removed;
    ads.AddListener(&kept);
    ads.AddListener(&removed);
    // Adding a listener again has no effect. Counted twice, it would get each report twice and the
    // sequence below would not match.
    ads.AddListener(&kept);
    EXPECT_EQ(ads.ListenerCount(), 2u);
    fakes.ads.QueueShowOutcomes(
        "r1", {AdShowOutcome::ClosedEarly, AdShowOutcome::NoReport, AdShowOutcome::DisplayFailed});
    // EmitLoaded makes the unit ready without a LoadAd call. The reports of a show are delivered
    // by the step of the next round, ahead of that round's loaded report.
    for (int i = 0; i < 3; ++i) {
        fakes.ads.EmitLoaded(AdFormat::Rewarded, "r1");
        Step(1);
        ads.ShowAd(AdFormat::Rewarded, "r1");
    }
    ads.RemoveListener(&removed);  // before the last reports are delivered
    Step(1);
    // ClosedEarly gives displayed, revenue and hidden but no reward, NoReport gives nothing
    // between two loaded reports, and DisplayFailed gives its single failure.
    EXPECT_EQ(kept.seen, (std::vector<std::string>{"loaded:r1", "displayed:r1", "revenue:r1", "hidden:r1",
                                                   "loaded:r1", "loaded:r1", "displayFailed:r1"}));
    // The removed listener got the same reports except the last displayFailed, which was waiting
    // when it was removed: 7 - 1 = 6.
    EXPECT_EQ(removed.seen.size(), 6u) << "a removed listener gets no report still on its way";
    ads.RemoveListener(&kept);
}

TEST_F(PlatformFakesTest, ServiceAnswersArriveInALaterFrameAndRecordersKeepEverything) {
    testing_support::PlatformFakes fakes;
    fakes.push.playerId = "p-1";
    fakes.push.pushToken = "t-1";
    // The answer is stored under the full query text, so the request must use exactly the same
    // text to get it.
    fakes.social.QueueGraphAnswers("42?fields=id,name,picture", {{R"({"id":"42","name":"Ann"})", ""}});
    std::vector<std::string> answers;
    PushService::Instance().RequestIds(
        [&](const std::string& id, const std::string& token) { answers.push_back(id + "/" + token); });
    SocialGraph::Instance().GraphRequest(
        "42?fields=id,name,picture", "GET",
        [&](const std::string& raw, const std::string& error) { answers.push_back(raw + "|" + error); });
    // Nothing is scripted for this query, so it is answered with an error and no data. The message
    // is reduced to a fixed word to keep its wording out of the comparison.
    SocialGraph::Instance().GraphRequest("43?fields=id,name,picture", "GET",
                                         [&](const std::string& raw, const std::string& error) {
                                             answers.push_back(raw + "|" + (error.empty() ? "" : "error"));
                                         });
    EXPECT_TRUE(answers.empty());
    Step(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"p-1/t-1", R"({"id":"42","name":"Ann"}|)", "|error"}));

    LocalNotifications::Instance().Schedule(
        {2, 5000, "Title", "Free box", {}, true, true, true, "", "", "default"});
    LocalNotifications::Instance().Schedule(
        {4, -1, "Title", "Late", {}, true, true, true, "", "", "default"});
    LocalNotifications::Instance().Cancel(2);
    // Three calls end as two operations and one refusal: a refused entry is counted apart and does
    // not enter the operations list.
    EXPECT_EQ(fakes.notifications.operations.size(), 2u);
    EXPECT_EQ(fakes.notifications.refused, 1);
    // Cancelling takes the entry off the schedule, although both the scheduling and the cancelling
    // stay on record.
    EXPECT_EQ(fakes.notifications.Scheduled(2), nullptr);
}

TEST_F(PlatformFakesTest, TheSocialLoginHoldsASuccessfulLoginAcrossARelaunch) {
    testing_support::PlatformFakes fakes;
    SocialGraph& social = SocialGraph::Instance();
    std::vector<std::string> seen;
    social.Init([&] { seen.push_back("ready"); },
                [&](bool shown) { seen.push_back(shown ? "shown" : "hidden"); });
    EXPECT_FALSE(social.IsInitialized()) << "ready in a later frame";
    Step(1);
    EXPECT_TRUE(social.IsInitialized());
    // The two results are used in order, the first cancelled and the second with a user id. The
    // lambda below turns them into text so that one list shows the order of everything that
    // happened.
    fakes.social.QueueLoginResults({{"", true, ""}, {"", false, "fb-3"}});
    auto record = [&](const SocialLoginResult& r) {
        seen.push_back(r.cancelled ? "cancelled" : "token " + r.userId);
    };
    social.LogInWithReadPermissions({"public_profile"}, record);
    Step(1);
    EXPECT_FALSE(social.IsLoggedIn()) << "a cancelled login holds nothing";
    social.LogInWithReadPermissions({"public_profile"}, record);
    Step(1);
    // This callback runs within the call, unlike the login answers, so the list is checked without
    // another step.
    fakes.social.SetShown(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"ready", "cancelled", "token fb-3", "hidden"}));

    // A relaunch drops the initialised state and the registered callbacks but keeps the login, as
    // if the app had started again with a stored session.
    fakes.social.Relaunch();
    EXPECT_FALSE(social.IsInitialized());
    EXPECT_TRUE(social.IsLoggedIn());
    EXPECT_EQ(social.CurrentUserId(), "fb-3");
    social.LogOut();
    // Logging out takes effect at once, with no frame in between.
    EXPECT_FALSE(social.IsLoggedIn());
    fakes.social.SetShown(true);
    EXPECT_EQ(seen.size(), 4u) << "the hide callback went with the relaunch";
}

TEST_F(PlatformFakesTest, TheDesktopSocialLoginHoldsNothingAndAnswersCancelled) {
    // Passing null drops the installed service, and the next Instance call returns the desktop
    // one.
    SocialGraph::SetInstance(nullptr);
    SocialGraph& social = SocialGraph::Instance();
    bool ready = false;
    social.Init([&] { ready = true; }, nullptr);
    // The optional stays empty until the callback runs, which separates a missing answer from a
    // cancelled one.
    std::optional<SocialLoginResult> answer;
    social.LogInWithReadPermissions({"public_profile"}, [&](const SocialLoginResult& r) { answer = r; });
    Step(1);
    // The desktop service still reports that it is ready and still answers the login, so code
    // waiting for either callback goes on.
    EXPECT_TRUE(ready);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->cancelled);
    EXPECT_FALSE(social.IsLoggedIn());
    EXPECT_EQ(social.CurrentUserId(), "");
}

}  // namespace
}  // namespace game
