/*
 * Plays the platform's part in tests: calls from the game are recorded, answered from scripted
 * queues and reported back through callbacks. The store answers by handlers it sets on the fake
 * native layer, the ads fake turns outcomes into listener reports, and the analytics, push and
 * social fakes post their callbacks with PostLater. Each use of a queue takes its front entry, and
 * an empty queue gives way to a default. Ad readiness after a load, initialisation and the held
 * login change just ahead of the report that announces them. PlatformFakes installs the fakes and
 * keeps references to the installed objects.
 */
#include "tests/support/PlatformFakes.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "src/platform/bridge/LaterFrame.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/PlatformServices.h"

namespace testing_support {

namespace native = game::native;
using game::AdFormat;

// ---- FakeStore

FakeStore::FakeStore(FakeNativeLayer& native) : native_(native) {
    native_.SetHandler(native::kPay, [this](const std::vector<std::string>& args) { return Pay(args); });
    native_.SetHandler(native::kRestore,
                       [this](const std::vector<std::string>& args) { return Restore(args); });
    // An unknown sku or a wrong number of arguments gives an empty price, not an error.
    native_.SetHandler(native::kGetSkuPrice, [this](const std::vector<std::string>& args) {
        const StoreProduct* p = args.size() == 1 ? Find(args[0]) : nullptr;
        return p ? p->localizedPrice : std::string();
    });
    native_.SetHandler(native::kGetAmountMicrosPrice, [this](const std::vector<std::string>& args) {
        const StoreProduct* p = args.size() == 1 ? Find(args[0]) : nullptr;
        return p ? p->amountMicros : std::string();
    });
    native_.SetHandler(native::kGetCurrencyCode,
                       [this](const std::vector<std::string>&) { return currencyCode_; });
}

void FakeStore::AddProduct(StoreProduct product) { products_.push_back(std::move(product)); }

void FakeStore::SendProductList() {
    for (const StoreProduct& p : products_) {
        native_.SendCallback(native::kProductList, p.sku + "\t" + p.localizedPrice + "\t" + p.currencyCode);
    }
}

void FakeStore::QueueOutcomes(std::vector<PurchaseOutcome> outcomes) {
    outcomes_.insert(outcomes_.end(), outcomes.begin(), outcomes.end());
}

void FakeStore::SetOwned(const std::string& sku, bool owned) {
    if (owned) {
        owned_.insert(sku);
    } else {
        owned_.erase(sku);
    }
}

// The returned string is empty in every case; the result of a purchase travels only through the
// callbacks.
std::string FakeStore::Pay(const std::vector<std::string>& args) {
    std::string error;
    auto request = game::PayRequest::Parse(args, error);
    if (!request) {
        // A call that does not parse uses up no queued outcome and is missing from Purchases. The
        // failure carries an empty sku, as there is no request to take one from.
        payErrors_.push_back(error);
        native_.SendCallback(native::kOnPayFailed, "");
        return "";
    }
    purchases_.push_back(*request);
    PurchaseOutcome outcome = defaultOutcome_;
    if (!outcomes_.empty()) {
        outcome = outcomes_.front();
        outcomes_.pop_front();
    }
    switch (outcome) {
        case PurchaseOutcome::Success:
            // Ownership is set before the callbacks are sent, and a consumable is never owned, so
            // a later Restore of it stays silent unless SetOwned was called.
            if (!request->consumable) owned_.insert(request->sku);
            SendSuccess(request->sku);
            break;
        case PurchaseOutcome::Fail:
            native_.SendCallback(native::kOnPayFailed, request->sku);
            break;
        case PurchaseOutcome::Cancel:
            native_.SendCallback(native::kOnPayCancel, request->sku);
            break;
        case PurchaseOutcome::NoAnswer:
            // The purchase is still recorded and its outcome used up; only the callbacks are left
            // out.
            break;
    }
    return "";
}

std::string FakeStore::Restore(const std::vector<std::string>& args) {
    // A call without arguments is recorded as an empty sku, which keeps one entry in Restores per
    // call.
    const std::string sku = args.empty() ? "" : args[0];
    restores_.push_back(sku);
    // A sku that is not owned gets no callback at all, not even a failure.
    if (Owns(sku)) SendSuccess(sku);
    return "";
}

void FakeStore::SendSuccess(const std::string& sku) {
    // Purchases and restores share this counter, so a purchase followed by its restore gives
    // fake-order-1 and then fake-order-2, each with the signature of the same number.
    const std::string n = std::to_string(++orders_);
    const std::string order = "fake-order-" + n;
    native_.SendCallback(native::kOnPaySuccessSign, "fake-signature-" + n);
    native_.SendCallback(native::kOnPaySuccessOrder, order);
    native_.SendCallback(
        native::kOnPaySuccessJson,
        receipt_.empty() ? nlohmann::json{{"orderId", order}, {"productId", sku}}.dump() : receipt_);
    // The sku goes last, so the signature, order and receipt have been sent by the time the
    // success itself arrives.
    native_.SendCallback(native::kOnPaySuccess, sku);
}

// The pointer leads into products_, and a later AddProduct may move the elements, so use it at
// once. If a sku was added twice, the first entry wins.
const StoreProduct* FakeStore::Find(const std::string& sku) const {
    auto it =
        std::find_if(products_.begin(), products_.end(), [&](const StoreProduct& p) { return p.sku == sku; });
    return it == products_.end() ? nullptr : &*it;
}

// ---- FakeAdMediation

void FakeAdMediation::SetSdkKey(const std::string& key) {
    // The format is only a filler here and in Initialize, which have none of their own.
    calls_.push_back({"SetSdkKey", AdFormat::Rewarded, key});
    sdkKey_ = key;
}

void FakeAdMediation::Initialize() {
    calls_.push_back({"Initialize", AdFormat::Rewarded, ""});
    bool success = true;
    if (!initResults_.empty()) {
        success = initResults_.front();
        initResults_.pop_front();
    }
    EmitInitialized(success);
}

void FakeAdMediation::LoadAd(AdFormat format, const std::string& adUnitId) {
    calls_.push_back({"LoadAd", format, adUnitId});
    bool loaded = true;
    // Results are kept per ad unit, so a queued failure for one unit does not touch the loads of
    // another.
    if (auto& queue = loadResults_[adUnitId]; !queue.empty()) {
        loaded = queue.front();
        queue.pop_front();
    }
    if (loaded) {
        EmitLoaded(format, adUnitId);
    } else {
        EmitLoadFailed(format, adUnitId, {2, "No fill"});
    }
}

bool FakeAdMediation::IsAdReady(AdFormat format, const std::string& adUnitId) {
    calls_.push_back({"IsAdReady", format, adUnitId});
    return ready_.count(adUnitId) > 0;
}

void FakeAdMediation::ShowAd(AdFormat format, const std::string& adUnitId) {
    calls_.push_back({"ShowAd", format, adUnitId});
    // The ad is spent at the call itself, not in a later frame: a second ShowAd right after the
    // first fails to display. An ad that was not ready leaves the queued outcomes alone.
    if (!ready_.erase(adUnitId)) {
        EmitDisplayFailed(format, adUnitId, {-1, "No ad is ready for this unit"});
        return;
    }
    AdShowOutcome outcome = AdShowOutcome::Completed;
    if (auto& queue = showOutcomes_[adUnitId]; !queue.empty()) {
        outcome = queue.front();
        queue.pop_front();
    }
    switch (outcome) {
        case AdShowOutcome::Completed:
        case AdShowOutcome::ClosedEarly:
            EmitDisplayed(format, adUnitId);
            EmitRevenue(format, adUnitId);
            // The reward goes between revenue and hidden, and only for the rewarded format. For
            // other formats Completed and ClosedEarly send the same reports.
            if (outcome == AdShowOutcome::Completed && format == AdFormat::Rewarded) {
                EmitReward(adUnitId, {"reward", 1});
            }
            EmitHidden(format, adUnitId);
            break;
        case AdShowOutcome::DisplayFailed:
            EmitDisplayFailed(format, adUnitId, {-2, "Display failed"});
            break;
        // The ad is used up all the same, so it must be loaded again before another show.
        case AdShowOutcome::NoReport:
            break;
    }
}

void FakeAdMediation::QueueInitResults(std::vector<bool> successes) {
    initResults_.insert(initResults_.end(), successes.begin(), successes.end());
}

void FakeAdMediation::QueueLoadResults(const std::string& adUnitId, std::vector<bool> loaded) {
    auto& queue = loadResults_[adUnitId];
    queue.insert(queue.end(), loaded.begin(), loaded.end());
}

void FakeAdMediation::QueueShowOutcomes(const std::string& adUnitId, std::vector<AdShowOutcome> outcomes) {
    auto& queue = showOutcomes_[adUnitId];
    queue.insert(queue.end(), outcomes.begin(), outcomes.end());
}

void FakeAdMediation::EmitInitialized(bool success) {
    // A failure after an earlier success does not undo it. The change is posted ahead of the
    // report, so a listener told of success already finds IsInitialized true.
    Later([this, success] { initialized_ = initialized_ || success; });
    // The country is copied now; SetCountry after this call no longer alters this report, though
    // ConfigurationCountry follows it.
    Report([success, country = country_](game::AdMediationListener& l) {
        l.OnSdkInitialized(success, country);
    });
}

void FakeAdMediation::EmitLoaded(AdFormat format, const std::string& adUnitId) {
    // The unit is not ready until the later frame, so IsAdReady right after the first LoadAd is
    // false, and an Expire made in between does not stop it becoming ready. Two loads of a unit
    // still make one ready ad.
    Later([this, adUnitId] { ready_.insert(adUnitId); });
    Report([format, adUnitId, info = Info(adUnitId)](game::AdMediationListener& l) {
        l.OnAdLoaded(format, adUnitId, info);
    });
}

// Readiness is left as it was: an ad from an earlier load can still be shown after this failure.
void FakeAdMediation::EmitLoadFailed(AdFormat format, const std::string& adUnitId, game::AdError error) {
    Report([=](game::AdMediationListener& l) { l.OnAdLoadFailed(format, adUnitId, error); });
}

void FakeAdMediation::EmitDisplayed(AdFormat format, const std::string& adUnitId) {
    // Info is built at the call, here and in the other reports that carry it, so SetRevenue
    // affects only reports emitted after it.
    Report([format, adUnitId, info = Info(adUnitId)](game::AdMediationListener& l) {
        l.OnAdDisplayed(format, adUnitId, info);
    });
}

void FakeAdMediation::EmitDisplayFailed(AdFormat format, const std::string& adUnitId, game::AdError error) {
    Report([format, adUnitId, error, info = Info(adUnitId)](game::AdMediationListener& l) {
        l.OnAdDisplayFailed(format, adUnitId, error, info);
    });
}

void FakeAdMediation::EmitClicked(AdFormat format, const std::string& adUnitId) {
    Report([format, adUnitId, info = Info(adUnitId)](game::AdMediationListener& l) {
        l.OnAdClicked(format, adUnitId, info);
    });
}

void FakeAdMediation::EmitReward(const std::string& adUnitId, game::AdReward reward) {
    Report([adUnitId, reward, info = Info(adUnitId)](game::AdMediationListener& l) {
        l.OnAdRewardReceived(adUnitId, reward, info);
    });
}

void FakeAdMediation::EmitHidden(AdFormat format, const std::string& adUnitId) {
    Report([format, adUnitId, info = Info(adUnitId)](game::AdMediationListener& l) {
        l.OnAdHidden(format, adUnitId, info);
    });
}

void FakeAdMediation::EmitRevenue(AdFormat format, const std::string& adUnitId) {
    Report([format, adUnitId, info = Info(adUnitId)](game::AdMediationListener& l) {
        l.OnAdRevenuePaid(format, adUnitId, info);
    });
}

size_t FakeAdMediation::CallCount(const std::string& operation) const {
    return std::count_if(calls_.begin(), calls_.end(),
                         [&](const AdCall& c) { return c.operation == operation; });
}

// The network's own unit name is derived from the ad unit: "a" becomes "network-a".
game::AdInfo FakeAdMediation::Info(const std::string& adUnitId) const {
    return {kNetworkName, adUnitId, "network-" + adUnitId, "", revenue_};
}

// The changes capture a raw this; alive_ goes with them and is released together with the fake.
void FakeAdMediation::Later(std::function<void()> change) { game::PostLater(alive_, std::move(change)); }

// ---- analytics, push, notifications, social

void FakeAnalyticsSink::CheckDependencies(std::function<void(bool)> done) {
    // The check is counted even when no callback was given.
    ++dependencyChecks;
    if (done)
        game::PostLater(alive_,
                        [done = std::move(done), available = dependenciesAvailable] { done(available); });
}

void FakePushService::RequestIds(IdsCallback done) {
    ++requests;
    // The ids are copied at the request, so changing them before the callback runs affects only
    // later requests.
    if (done) game::PostLater(alive_, [done = std::move(done), p = playerId, t = pushToken] { done(p, t); });
}

void FakeLocalNotifications::Schedule(const game::LocalNotification& notification) {
    // A refused schedule leaves no operation, and an earlier one with the same id stays in place.
    // A delay of zero is accepted.
    if (notification.delayMs < 0) {
        ++refused;
        return;
    }
    operations.push_back({true, notification.id, notification});
    // The same id replaces the previous entry: scheduling 7 twice leaves one scheduled
    // notification but two operations.
    scheduled[notification.id] = notification;
}

void FakeLocalNotifications::Cancel(int id) {
    // A cancel is recorded even if nothing is scheduled under the id.
    operations.push_back({false, id, {}});
    scheduled.erase(id);
}

// The pointer stays valid until that id is cancelled; scheduling the id again changes what it
// points to.
const game::LocalNotification* FakeLocalNotifications::Scheduled(int id) const {
    auto it = scheduled.find(id);
    return it == scheduled.end() ? nullptr : &it->second;
}

void FakeSocialGraph::GraphRequest(const std::string& query, const std::string& method, GraphCallback done) {
    graphCalls.push_back({query, method});
    GraphAnswer answer{"", "No scripted answer for the graph query \"" + query + "\""};
    // Only the query selects the queue. The method is recorded but does not affect the answer.
    if (auto& queue = answers_[query]; !queue.empty()) {
        answer = queue.front();
        queue.pop_front();
    }
    if (done)
        game::PostLater(alive_, [done = std::move(done), answer] { done(answer.rawJson, answer.error); });
}

void FakeSocialGraph::ShareLink(const std::string& url, const std::string& title,
                                const std::string& description, ShareCallback done) {
    shares.push_back({url, title, description});
    if (done) game::PostLater(alive_, [done = std::move(done), result = shareResult] { done(result); });
}

void FakeSocialGraph::QueueGraphAnswers(const std::string& query, std::vector<GraphAnswer> answers) {
    auto& queue = answers_[query];
    queue.insert(queue.end(), answers.begin(), answers.end());
}

void FakeSocialGraph::Init(std::function<void()> done, HideCallback onHide) {
    ++inits;
    // The hide callback is in place at once, while initialized turns true only in the later frame,
    // just before done runs.
    onHide_ = std::move(onHide);
    game::PostLater(alive_, [this, done = std::move(done)] {
        initialized = true;
        if (done) done();
    });
}

void FakeSocialGraph::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                               LoginCallback done) {
    loginCalls.push_back(permissions);
    // With nothing queued, the login ends as cancelled, without a user or an error.
    game::SocialLoginResult result{"", true, ""};
    if (!loginResults_.empty()) {
        result = loginResults_.front();
        loginResults_.pop_front();
    }
    game::PostLater(alive_, [this, done = std::move(done), result] {
        // Any other result leaves an earlier login held. The id is stored before done runs, so the
        // callback already sees the new user.
        if (result.error.empty() && !result.cancelled && !result.userId.empty()) heldUserId = result.userId;
        if (done) done(result);
    });
}

void FakeSocialGraph::QueueLoginResults(std::vector<game::SocialLoginResult> results) {
    loginResults_.insert(loginResults_.end(), results.begin(), results.end());
}

void FakeSocialGraph::SetShown(bool shown) {
    // Before the first Init and after Relaunch there is no callback, and the call does nothing.
    if (onHide_) onHide_(shown);
}

void FakeSocialGraph::Relaunch() {
    initialized = false;
    onHide_ = nullptr;
    // Queued login results go, but queued graph answers, counters and records stay, as does the
    // held login.
    loginResults_.clear();
}

// ---- PlatformFakes

namespace {

template <class Fake, class Service>
Fake& Install() {
    auto fake = std::make_unique<Fake>();
    // The reference is taken before ownership moves to the service, and is good only as long as
    // that instance stays installed.
    Fake& ref = *fake;
    Service::SetInstance(std::move(fake));
    return ref;
}

}  // namespace

// Members are set up in the order they are declared, so native must stay declared before store,
// which registers its handlers on it.
PlatformFakes::PlatformFakes()
    : native(Install<FakeNativeLayer, game::NativeLayer>()),
      store(native),
      ads(Install<FakeAdMediation, game::AdMediation>()),
      analytics(Install<FakeAnalyticsSink, game::AnalyticsSink>()),
      attribution(Install<FakeAttributionSink, game::AttributionSink>()),
      crashes(Install<FakeCrashReporter, game::CrashReporter>()),
      push(Install<FakePushService, game::PushService>()),
      notifications(Install<FakeLocalNotifications, game::LocalNotifications>()),
      links(Install<FakeLinkOpener, game::LinkOpener>()),
      social(Install<FakeSocialGraph, game::SocialGraph>()) {}

// This body runs before the members are destroyed, so the store is still alive while the services
// are switched back and its handlers are not left pointing at a dead object.
PlatformFakes::~PlatformFakes() { game::PlatformServices::ResetToDesktop(); }

}  // namespace testing_support
