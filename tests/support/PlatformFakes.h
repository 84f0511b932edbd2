#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "src/platform/ads/AdMediation.h"
#include "src/platform/analytics/AnalyticsSink.h"
#include "src/platform/analytics/AttributionSink.h"
#include "src/platform/bridge/CrashReporter.h"
#include "src/platform/bridge/LinkOpener.h"
#include "src/platform/notify/LocalNotifications.h"
#include "src/platform/notify/PushService.h"
#include "src/platform/social/SocialGraph.h"
#include "src/platform/store/PayRequest.h"
#include "tests/support/FakeNativeLayer.h"

// Scriptable stand-ins for the platform services. Every answer and report goes out on the main thread in a
// later frame, like the real SDKs'. Main thread.
namespace testing_support {

enum class PurchaseOutcome { Success, Fail, Cancel, NoAnswer };

struct StoreProduct {
    std::string sku;
    std::string localizedPrice;  // "$4.99"
    std::string currencyCode;    // "USD"
    std::string amountMicros;    // "4990000"
};

// The store side of a FakeNativeLayer: takes over "pay", "Restore" and the price queries. A purchase ends
// with the next queued outcome (then the default, Fail): Success sends OnPaySuccessSign, OnPaySuccessOrder,
// OnPaySuccessJson and OnPaySuccess; Fail OnPayFailed; Cancel OnPayCancel; NoAnswer nothing. A successful
// non-consumable purchase is owned afterwards, and "Restore" of an owned sku sends the success sequence
// again. Its handlers point back at it: the native layer must not be called once the store is gone.
class FakeStore {
public:
    explicit FakeStore(FakeNativeLayer& native);
    FakeStore(const FakeStore&) = delete;
    FakeStore& operator=(const FakeStore&) = delete;

    void AddProduct(StoreProduct product);
    // One ProductList callback per product, in the order added.
    void SendProductList();
    void QueueOutcomes(std::vector<PurchaseOutcome> outcomes);
    void SetDefaultOutcome(PurchaseOutcome outcome) { defaultOutcome_ = outcome; }
    void SetOwned(const std::string& sku, bool owned);
    bool Owns(const std::string& sku) const { return owned_.count(sku) > 0; }
    void SetCurrencyCode(std::string code) { currencyCode_ = std::move(code); }
    // The purchase data of later successes; empty: {"orderId": the order id, "productId": the sku}.
    void SetReceipt(std::string receipt) { receipt_ = std::move(receipt); }

    const std::vector<game::PayRequest>& Purchases() const { return purchases_; }
    const std::vector<std::string>& PayErrors() const { return payErrors_; }  // pay calls that did not parse
    const std::vector<std::string>& Restores() const { return restores_; }

private:
    std::string Pay(const std::vector<std::string>& args);
    std::string Restore(const std::vector<std::string>& args);
    void SendSuccess(const std::string& sku);
    const StoreProduct* Find(const std::string& sku) const;

    FakeNativeLayer& native_;
    std::vector<StoreProduct> products_;
    std::deque<PurchaseOutcome> outcomes_;
    PurchaseOutcome defaultOutcome_ = PurchaseOutcome::Fail;
    std::set<std::string> owned_;
    std::string currencyCode_ = "USD";
    std::string receipt_;
    std::vector<game::PayRequest> purchases_;
    std::vector<std::string> payErrors_;
    std::vector<std::string> restores_;
    int orders_ = 0;
};

enum class AdShowOutcome {
    Completed,      // displayed, revenue paid, (rewarded: reward received,) hidden
    ClosedEarly,    // displayed, revenue paid, hidden
    DisplayFailed,  // display failed
    NoReport,       // nothing: the SDK never answers
};

struct AdCall {
    std::string operation;  // "SetSdkKey", "Initialize", "LoadAd", "IsAdReady", "ShowAd"
    game::AdFormat format = game::AdFormat::Rewarded;
    std::string argument;  // the ad unit id, or the SDK key
};

// The ad-mediation SDK. Initialize answers with the next queued result (then success); a load with the next
// queued result of its unit (then loaded); a show of a ready ad with the next queued outcome of its unit
// (then Completed); a show of an ad that is not ready reports a display failure. An ad is ready from its
// loaded report until it is shown or expired. The Emit calls send one report as the SDK would, unprompted.
class FakeAdMediation final : public game::AdMediation {
public:
    void SetSdkKey(const std::string& key) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    std::string ConfigurationCountry() const override { return initialized_ ? country_ : ""; }
    void LoadAd(game::AdFormat format, const std::string& adUnitId) override;
    bool IsAdReady(game::AdFormat format, const std::string& adUnitId) override;
    void ShowAd(game::AdFormat format, const std::string& adUnitId) override;

    void QueueInitResults(std::vector<bool> successes);
    void SetCountry(std::string country) { country_ = std::move(country); }
    void QueueLoadResults(const std::string& adUnitId, std::vector<bool> loaded);
    void QueueShowOutcomes(const std::string& adUnitId, std::vector<AdShowOutcome> outcomes);
    // A loaded ad goes stale: IsAdReady answers false from now on.
    void Expire(const std::string& adUnitId) { ready_.erase(adUnitId); }
    void SetRevenue(double revenue) { revenue_ = revenue; }

    void EmitInitialized(bool success);
    void EmitLoaded(game::AdFormat format, const std::string& adUnitId);
    void EmitLoadFailed(game::AdFormat format, const std::string& adUnitId, game::AdError error);
    void EmitDisplayed(game::AdFormat format, const std::string& adUnitId);
    void EmitDisplayFailed(game::AdFormat format, const std::string& adUnitId, game::AdError error);
    void EmitClicked(game::AdFormat format, const std::string& adUnitId);
    void EmitReward(const std::string& adUnitId, game::AdReward reward);
    void EmitHidden(game::AdFormat format, const std::string& adUnitId);
    void EmitRevenue(game::AdFormat format, const std::string& adUnitId);

    const std::vector<AdCall>& Calls() const { return calls_; }
    size_t CallCount(const std::string& operation) const;
    const std::string& SdkKey() const { return sdkKey_; }

    static constexpr const char* kNetworkName = "FakeNetwork";

private:
    game::AdInfo Info(const std::string& adUnitId) const;
    void Later(std::function<void()> change);  // a state change in the same later frame, before the reports

    std::vector<AdCall> calls_;
    std::string sdkKey_;
    std::string country_ = "US";
    bool initialized_ = false;
    std::deque<bool> initResults_;
    std::map<std::string, std::deque<bool>> loadResults_;
    std::map<std::string, std::deque<AdShowOutcome>> showOutcomes_;
    std::set<std::string> ready_;
    double revenue_ = 0.01;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class FakeAnalyticsSink final : public game::AnalyticsSink {
public:
    struct AppEventRecord {
        std::string name;
        std::string parameter;  // empty for events without one
        double value = 0;
    };

    void DesignEvent(const std::string& id) override { designEvents.push_back(id); }
    void ProgressionEvent(const std::string& status, const std::string& progression) override {
        progressionEvents.push_back(status + ":" + progression);
    }
    void Business(const game::BusinessEvent& event) override { businessEvents.push_back(event); }
    void Resource(const game::ResourceEvent& event) override { resourceEvents.push_back(event); }
    void CheckDependencies(std::function<void(bool)> done) override;
    void AppEvent(const std::string& name) override { appEvents.push_back({name, "", 0}); }
    void AppEvent(const std::string& name, const std::string& parameter, double value) override {
        appEvents.push_back({name, parameter, value});
    }

    bool dependenciesAvailable = true;  // the answer of CheckDependencies
    int dependencyChecks = 0;
    std::vector<std::string> designEvents;
    std::vector<std::string> progressionEvents;  // "status:progression"
    std::vector<game::BusinessEvent> businessEvents;
    std::vector<game::ResourceEvent> resourceEvents;
    std::vector<AppEventRecord> appEvents;

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class FakeAttributionSink final : public game::AttributionSink {
public:
    struct Revenue {
        std::string token;
        double amount = 0;
        std::string currency;
    };
    struct AdRevenue {
        std::string source;
        std::string json;
    };

    void Start(const game::AttributionConfig& config) override { starts.push_back(config); }
    void TrackEvent(const std::string& token) override { events.push_back(token); }
    void TrackRevenue(const std::string& token, double amount, const std::string& currency) override {
        revenues.push_back({token, amount, currency});
    }
    void TrackAdRevenue(const std::string& source, const std::string& json) override {
        adRevenues.push_back({source, json});
    }
    std::string DeviceId() const override { return deviceId; }
    std::string GoogleAdId() const override { return googleAdId; }
    void SetPushToken(const std::string& token) override { pushTokens.push_back(token); }

    std::string deviceId;    // scripted answer of DeviceId
    std::string googleAdId;  // scripted answer of GoogleAdId
    std::vector<game::AttributionConfig> starts;
    std::vector<std::string> events;
    std::vector<Revenue> revenues;
    std::vector<AdRevenue> adRevenues;
    std::vector<std::string> pushTokens;
};

class FakeCrashReporter final : public game::CrashReporter {
public:
    void ReportNonFatal(const std::string& message) override { reports.push_back(message); }
    void SetUserId(const std::string& id) override { userId = id; }

    std::vector<std::string> reports;
    std::string userId;
};

// Answers every RequestIds with the scripted ids.
class FakePushService final : public game::PushService {
public:
    void RequestIds(IdsCallback done) override;
    void Start(const std::string& appId, OpenedCallback onOpened) override {
        startedWith = appId;
        opened = std::move(onOpened);
    }
    void PromptForPermission(std::function<void(bool)> answered) override {
        ++permissionPrompts;
        if (answered) answered(grantPermission);
    }

    std::string playerId;
    std::string pushToken;
    int requests = 0;
    std::string startedWith;  // app id of the last Start
    OpenedCallback opened;    // call it to open a notification
    int permissionPrompts = 0;
    bool grantPermission = true;

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Records every schedule and cancel in order, and keeps what is still scheduled.
class FakeLocalNotifications final : public game::LocalNotifications {
public:
    struct Operation {
        bool schedule = true;
        int id = 0;
        game::LocalNotification notification;  // for a schedule
    };

    void Schedule(const game::LocalNotification& notification) override;
    void Cancel(int id) override;

    const game::LocalNotification* Scheduled(int id) const;

    std::vector<Operation> operations;
    std::map<int, game::LocalNotification> scheduled;
    int refused = 0;  // schedules with a negative delay
};

class FakeLinkOpener final : public game::LinkOpener {
public:
    void Open(const std::string& url) override { opened.push_back(url); }

    std::vector<std::string> opened;
};

// A graph request answers with the next queued answer of its query (then an error naming the query).
// A share answers with the scripted result. Init completes in a later frame; an interactive login answers
// with the next queued result (then cancelled), and a result with a user id and no error holds that login.
// The held login is the SDK's stored token: Relaunch() forgets the initialisation and the hide callback, as
// a new run of the app would, and keeps it.
class FakeSocialGraph final : public game::SocialGraph {
public:
    struct GraphAnswer {
        std::string rawJson;
        std::string error;
    };
    struct GraphCall {
        std::string query;
        std::string method;
    };
    struct ShareCall {
        std::string url;
        std::string title;
        std::string description;
    };

    void GraphRequest(const std::string& query, const std::string& method, GraphCallback done) override;
    void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                   ShareCallback done) override;

    void QueueGraphAnswers(const std::string& query, std::vector<GraphAnswer> answers);

    void Init(std::function<void()> done, HideCallback onHide) override;
    bool IsInitialized() const override { return initialized; }
    void ActivateApp() override { ++activations; }
    bool IsLoggedIn() const override { return !heldUserId.empty(); }
    std::string CurrentUserId() const override { return heldUserId; }
    void SetCurrentUserId(const std::string& userId) override { heldUserId = userId; }
    void LogOut() override {
        ++logOuts;
        heldUserId.clear();
    }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback done) override;

    void QueueLoginResults(std::vector<game::SocialLoginResult> results);
    // Calls the hide callback of the last Init, as the SDK does when its screen covers the game.
    void SetShown(bool shown);
    void Relaunch();

    game::ShareResult shareResult{false, "", "post-1"};
    std::vector<GraphCall> graphCalls;
    std::vector<ShareCall> shares;
    bool initialized = false;
    std::string heldUserId;  // the held login's token; empty: none
    int inits = 0;
    int activations = 0;
    int logOuts = 0;
    std::vector<std::vector<std::string>> loginCalls;  // the permissions of each interactive login

private:
    std::map<std::string, std::deque<GraphAnswer>> answers_;
    std::deque<game::SocialLoginResult> loginResults_;
    HideCallback onHide_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Puts a fake behind every platform seam while it lives, and the desktop ones back when it goes.
class PlatformFakes {
public:
    PlatformFakes();
    ~PlatformFakes();
    PlatformFakes(const PlatformFakes&) = delete;
    PlatformFakes& operator=(const PlatformFakes&) = delete;

    FakeNativeLayer& native;
    FakeStore store;
    FakeAdMediation& ads;
    FakeAnalyticsSink& analytics;
    FakeAttributionSink& attribution;
    FakeCrashReporter& crashes;
    FakePushService& push;
    FakeLocalNotifications& notifications;
    FakeLinkOpener& links;
    FakeSocialGraph& social;
};

}  // namespace testing_support
