/*
 * Implements the listener side of the mediation SDK and the desktop SDK that the service slot
 * builds. Initialize, LoadAd and ShowAd answer through Report, which posts the answer and later
 * hands it to the listeners. With simulation on, a rewarded load puts its unit id into a ready set
 * after a wait; ShowAd takes the id out and opens the countdown overlay, whose two callbacks
 * report how the video ended. Lifetime tokens tie the posts and callbacks to the SDK object that
 * made them.
 */
#include "src/platform/ads/AdMediation.h"

#include <algorithm>
#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "src/data/tables/PlatformConfig.h"
#include "src/platform/ads/SimulatedVideoWindow.h"
#include "src/platform/bridge/DesktopNativeLayer.h"
#include "src/platform/bridge/LaterFrame.h"
#include "src/platform/bridge/ServiceSlot.h"

namespace game {

namespace {

constexpr int kNoNetworkCode = -1;
constexpr int kSimulatedFailureCode = -2;
constexpr const char* kSimulatedNetwork = "DesktopSimulation";

enum class Simulation { Off, Play, Fail };

// Read at each use and not cached, so a changed setting counts from the next load or show. A
// missing setting and an unknown text both mean Off.
Simulation ReadSimulation() {
    const std::string mode = engine::Settings::Instance().GetString(DesktopNativeLayer::kAdSimulationKey, "off");
    if (mode == "play") return Simulation::Play;
    if (mode == "fail") return Simulation::Fail;
    if (mode != "off") {
        engine::Log::WarningOnce(std::string("Setting ") + DesktopNativeLayer::kAdSimulationKey + "=\"" + mode +
                                 "\" is none of off, play, fail; no video is simulated");
    }
    return Simulation::Off;
}

// Without a simulation no ad network answers: every load fails and nothing is ever ready. With one
// (DesktopNativeLayer::kAdSimulationKey), a rewarded video is ready kAdSimulationLoadSeconds of real time
// after its load and plays as the countdown overlay (SimulatedVideoWindow), reporting as a phone's SDK does:
// displayed, then the reward and hidden when it ran to its end, only hidden when skipped; or a display
// failure in the "fail" mode. Interstitials are never simulated: they would cover every level's end.
class DesktopAdMediation final : public AdMediation {
public:
    void SetSdkKey(const std::string& key) override { hasKey_ = !key.empty(); }

    void Initialize() override {
        // A missing key is only worth a warning here; initialization goes on and reports success.
        if (!hasKey_) engine::Log::Warning("Desktop ads: initializing without an SDK key");
        initialized_ = true;
        country_ = PlatformConfig::GetString(DesktopNativeLayer::kCountryConfig, "US");
        engine::Log::Info(ReadSimulation() == Simulation::Off
                              ? "Desktop ads: initialized without an ad network; no ad will ever be ready"
                              : "Desktop ads: initialized with simulated rewarded videos");
        // The lambda holds its own copy of the country, since it runs in a later frame.
        Report([country = country_](AdMediationListener& l) { l.OnSdkInitialized(true, country); });
    }
    bool IsInitialized() const override { return initialized_; }
    std::string ConfigurationCountry() const override { return initialized_ ? country_ : ""; }

    void LoadAd(AdFormat format, const std::string& adUnitId) override {
        // Interstitials fall through to the failure below even while a simulation is on.
        if (format == AdFormat::Rewarded && ReadSimulation() != Simulation::Off) {
            LoadLater(adUnitId, engine::Time::RealtimeSinceStartup() + DesktopNativeLayer::kAdSimulationLoadSeconds);
            return;
        }
        AdError error{kNoNetworkCode, "No ad network on the desktop"};
        // Because the answer comes in a later frame, a listener that loads again from its failure
        // handler does not recurse into this call.
        Report([=](AdMediationListener& l) { l.OnAdLoadFailed(format, adUnitId, error); });
    }
    bool IsAdReady(AdFormat format, const std::string& adUnitId) override {
        return format == AdFormat::Rewarded && ready_.count(adUnitId) > 0;
    }
    void ShowAd(AdFormat format, const std::string& adUnitId) override {
        AdInfo info = Info(adUnitId);
        // Erasing both tests for the ad and uses it up, even if the show then fails. With unit "a"
        // ready and the mode "fail", erase returns 1, the error code is -2, and "a" must be loaded
        // again before another show.
        const bool ready = format == AdFormat::Rewarded && ready_.erase(adUnitId) > 0;
        const Simulation mode = ReadSimulation();
        const bool busy = playing_.Get() != nullptr;
        if (!ready || mode != Simulation::Play || busy) {
            // The reasons are ranked: no ready ad comes before a busy overlay, which comes before
            // the simulated failure. Only the first of them gives kNoNetworkCode.
            AdError error{ready ? kSimulatedFailureCode : kNoNetworkCode,
                          !ready ? "No ad is ready on the desktop"
                                 : busy ? "A simulated video is already playing"
                                        : "The simulated video fails to show"};
            Report([=](AdMediationListener& l) { l.OnAdDisplayFailed(format, adUnitId, error, info); });
            return;
        }
        engine::Log::Info("Desktop ads: the simulated video of " + adUnitId + " plays");
        // Posted before the overlay opens, so that listeners hear of the display before any reward
        // or hidden report.
        Report([=](AdMediationListener& l) { l.OnAdDisplayed(format, adUnitId, info); });
        std::weak_ptr<int> self = token_;
        playing_ = engine::Handle<SimulatedVideoWindow>(SimulatedVideoWindow::Open(
            [this, self, adUnitId, info] {
                // The overlay can outlive this SDK. token_ dies with the SDK, so an expired
                // pointer means that `this` must not be touched.
                if (self.expired()) return;
                engine::Log::Info("Desktop ads: the simulated video of " + adUnitId + " ran to its end");
                // The reward is posted ahead of OnAdHidden because listeners are promised that
                // order; reports keep the order in which they were posted.
                Report([=](AdMediationListener& l) { l.OnAdRewardReceived(adUnitId, AdReward{"reward", 1}, info); });
                Report([=](AdMediationListener& l) { l.OnAdHidden(AdFormat::Rewarded, adUnitId, info); });
            },
            [this, self, adUnitId, info] {
                if (self.expired()) return;
                engine::Log::Info("Desktop ads: the simulated video of " + adUnitId + " was skipped");
                // A skipped video posts no reward, so a listener can tell a skip by an OnAdHidden
                // that no reward preceded.
                Report([=](AdMediationListener& l) { l.OnAdHidden(AdFormat::Rewarded, adUnitId, info); });
            }));
    }

private:
    static AdInfo Info(const std::string& adUnitId) {
        AdInfo info;
        info.adUnitId = adUnitId;
        info.networkName = kSimulatedNetwork;
        return info;
    }

    // Polled once a frame on the real clock, so the load takes its time whatever the game's time scale.
    void LoadLater(const std::string& adUnitId, double due) {
        // Posts itself again until the time is reached, passing on the same `due` so that the wait
        // does not start over. The token drops the post once the SDK is gone.
        PostLater(token_, [this, adUnitId, due] {
            if (engine::Time::RealtimeSinceStartup() < due) {
                LoadLater(adUnitId, due);
                return;
            }
            // Inserted before the report, so IsAdReady is already true when a listener handles
            // OnAdLoaded. Loading one unit twice before a show leaves a single ready entry but
            // reports both loads.
            ready_.insert(adUnitId);
            const AdInfo info = Info(adUnitId);
            Report([=](AdMediationListener& l) { l.OnAdLoaded(AdFormat::Rewarded, adUnitId, info); });
        });
    }

    bool hasKey_ = false;
    bool initialized_ = false;
    engine::Handle<SimulatedVideoWindow> playing_;  // the overlay on screen; gone when it ended
    std::string country_;
    std::set<std::string> ready_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);  // the posts and the overlay's calls of this SDK
};

ServiceSlot<AdMediation>& AdMediationSlot() {
    // Built on the first call; the factory lets the slot make a desktop SDK itself.
    static ServiceSlot<AdMediation> slot([] { return std::make_unique<DesktopAdMediation>(); });
    return slot;
}

}  // namespace

const char* AdFormatName(AdFormat format) {
    return format == AdFormat::Rewarded ? "rewarded" : "interstitial";
}

// alive_ only marks the object's lifetime; the number in it is not read.
AdMediation::AdMediation() : alive_(std::make_shared<int>(0)) {}

void AdMediation::AddListener(AdMediationListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

// Takes effect at once, also for reports already posted, because Report looks at the list when it
// delivers.
void AdMediation::RemoveListener(AdMediationListener* listener) { std::erase(listeners_, listener); }

void AdMediation::Report(std::function<void(AdMediationListener&)> report) {
    PostLater(alive_, [this, report = std::move(report)] {
        // A listener may remove itself (or another) while handling a report.
        const std::vector<AdMediationListener*> snapshot = listeners_;
        for (AdMediationListener* l : snapshot) {
            // Each pointer is checked against the live list before use: a listener removed by an
            // earlier one in this pass may already be destroyed. One added during the pass is not
            // in the snapshot and first hears the next report.
            if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) report(*l);
        }
    });
}

AdMediation& AdMediation::Instance() { return AdMediationSlot().Get(); }

void AdMediation::SetInstance(std::unique_ptr<AdMediation> sdk) { AdMediationSlot().Set(std::move(sdk)); }

}  // namespace game
