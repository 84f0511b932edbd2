#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/platform/ads/AdMediationListener.h"

namespace game {

// The ad-mediation SDK: loads, readies and shows ads by ad unit id and reports each step to its listeners
// (see AdMediationListener for when reports arrive). The desktop one initializes, but has no ad network:
// every load reports a failure, no ad is ever ready, and a show reports a display failure; unless its
// setting DesktopNativeLayer::kAdSimulationKey simulates rewarded videos, which then load after a short wait
// and play as a full-screen countdown with a skip. Main thread.
class AdMediation {
public:
    AdMediation();
    virtual ~AdMediation() = default;
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    virtual void SetSdkKey(const std::string& key) = 0;
    // Answered by OnSdkInitialized.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // The country code of the SDK's current configuration; empty before initialization.
    virtual std::string ConfigurationCountry() const = 0;

    // Answered by OnAdLoaded or OnAdLoadFailed.
    virtual void LoadAd(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsAdReady(AdFormat format, const std::string& adUnitId) = 0;
    // Answered by OnAdDisplayed ... OnAdHidden, or OnAdDisplayFailed.
    virtual void ShowAd(AdFormat format, const std::string& adUnitId) = 0;

    // Adding a listener twice keeps one entry.
    void AddListener(AdMediationListener* listener);
    void RemoveListener(AdMediationListener* listener);
    size_t ListenerCount() const { return listeners_.size(); }

    static AdMediation& Instance();
    static void SetInstance(std::unique_ptr<AdMediation> sdk);  // null: a fresh desktop SDK

protected:
    // Hands `report` to every listener in a later frame, in the order of the calls; reports of an SDK that
    // was destroyed meanwhile are dropped.
    void Report(std::function<void(AdMediationListener&)> report);

private:
    std::vector<AdMediationListener*> listeners_;
    std::shared_ptr<int> alive_;
};

}  // namespace game
