#pragma once

#include <string>

namespace game {

enum class AdFormat { Rewarded, Interstitial };

const char* AdFormatName(AdFormat format);  // "rewarded", "interstitial"

// What the ad-mediation SDK tells about one ad.
struct AdInfo {
    std::string networkName;
    std::string adUnitId;
    std::string networkPlacement;
    std::string placement;
    double revenue = 0;  // in the account's currency, per impression
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// Receiver of the ad-mediation SDK's reports. Every report arrives on the main thread in a frame later than
// the call that caused it; a listener removed before then does not get it. A listener must be removed from
// the SDK (AdMediation::RemoveListener) before it is destroyed.
class AdMediationListener {
public:
    virtual ~AdMediationListener() = default;

    // The answer to Initialize: success, and the country code the SDK determined.
    virtual void OnSdkInitialized(bool /*success*/, const std::string& /*countryCode*/) {}
    virtual void OnAdLoaded(AdFormat, const std::string& /*adUnitId*/, const AdInfo&) {}
    virtual void OnAdLoadFailed(AdFormat, const std::string& /*adUnitId*/, const AdError&) {}
    virtual void OnAdDisplayed(AdFormat, const std::string& /*adUnitId*/, const AdInfo&) {}
    virtual void OnAdDisplayFailed(AdFormat, const std::string& /*adUnitId*/, const AdError&, const AdInfo&) {
    }
    virtual void OnAdClicked(AdFormat, const std::string& /*adUnitId*/, const AdInfo&) {}
    // Rewarded ads only; comes before the same ad's OnAdHidden.
    virtual void OnAdRewardReceived(const std::string& /*adUnitId*/, const AdReward&, const AdInfo&) {}
    virtual void OnAdHidden(AdFormat, const std::string& /*adUnitId*/, const AdInfo&) {}
    virtual void OnAdRevenuePaid(AdFormat, const std::string& /*adUnitId*/, const AdInfo&) {}
};

}  // namespace game
