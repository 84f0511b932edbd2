/*
 * Provides the ad service that the game talks to, together with a desktop implementation that has
 * no ads to show. Requests return nothing directly: each outcome goes through Report, which posts
 * it with PostLater and then calls the registered listeners. On the desktop, initializing reports
 * success, while loading and showing report failure, so calling code still gets an answer.
 * SetInstance puts another implementation into the slot that Instance reads.
 */
#include "src/platform/AdMediation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "src/platform/DesktopNativeLayer.h"
#include "src/platform/LaterFrame.h"
#include "src/platform/PlatformConfig.h"
#include "src/platform/ServiceSlot.h"

namespace game {

namespace {

constexpr int kNoNetworkCode = -1;

class DesktopAdMediation final : public AdMediation {
public:
    // Only whether a key was given is kept; a missing one causes a warning in Initialize but does
    // not stop it.
    void SetSdkKey(const std::string& key) override { hasKey_ = !key.empty(); }

    void Initialize() override {
        if (!hasKey_) engine::Log::Warning("Desktop ads: initializing without an SDK key");
        initialized_ = true;
        country_ = PlatformConfig::GetString(DesktopNativeLayer::kCountryConfig, "US");
        engine::Log::Info("Desktop ads: initialized without an ad network; no ad will ever be ready");
        // The country is captured by value, so the report does not read the member when it runs.
        Report([country = country_](AdMediationListener& l) { l.OnSdkInitialized(true, country); });
    }
    bool IsInitialized() const override { return initialized_; }
    std::string ConfigurationCountry() const override { return initialized_ ? country_ : ""; }

    void LoadAd(AdFormat format, const std::string& adUnitId) override {
        AdError error{kNoNetworkCode, "No ad network on the desktop"};
        Report([=](AdMediationListener& l) { l.OnAdLoadFailed(format, adUnitId, error); });
    }
    bool IsAdReady(AdFormat, const std::string&) override { return false; }
    void ShowAd(AdFormat format, const std::string& adUnitId) override {
        AdError error{kNoNetworkCode, "No ad network on the desktop"};
        AdInfo info;
        info.adUnitId = adUnitId;
        Report([=](AdMediationListener& l) { l.OnAdDisplayFailed(format, adUnitId, error, info); });
    }

private:
    bool hasKey_ = false;
    bool initialized_ = false;
    std::string country_;
};

ServiceSlot<AdMediation>& Slot() {
    static ServiceSlot<AdMediation> slot([] { return std::make_unique<DesktopAdMediation>(); });
    return slot;
}

}  // namespace

// Every value other than Rewarded is named "interstitial".
const char* AdFormatName(AdFormat format) {
    return format == AdFormat::Rewarded ? "rewarded" : "interstitial";
}

AdMediation::AdMediation() : alive_(std::make_shared<int>(0)) {}

// Null and repeated listeners are ignored, so nobody hears a report twice. The list holds plain
// pointers and owns nothing: a listener must be removed before it is destroyed.
void AdMediation::AddListener(AdMediationListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

void AdMediation::RemoveListener(AdMediationListener* listener) { std::erase(listeners_, listener); }

// The list is read when the posted call runs, so a listener added in between still gets the
// report, while one added during delivery does not.
void AdMediation::Report(std::function<void(AdMediationListener&)> report) {
    PostLater(alive_, [this, report = std::move(report)] {
        // A listener may remove itself (or another) while handling a report.
        const std::vector<AdMediationListener*> snapshot = listeners_;
        // Each entry is looked up again before its call: if the first listener removes the second,
        // the second is skipped and its pointer is never followed.
        for (AdMediationListener* l : snapshot) {
            if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) report(*l);
        }
    });
}

AdMediation& AdMediation::Instance() { return Slot().Get(); }

void AdMediation::SetInstance(std::unique_ptr<AdMediation> sdk) { Slot().Set(std::move(sdk)); }

}  // namespace game
