#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/platform/ads/AdMediationListener.h"
#include "src/platform/ads/AdPool.h"
#include "src/platform/ads/AdType.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// The ad centre: keeps one rewarded video and one interstitial loaded through the ad-mediation SDK, hands
// them out when the game asks, and reloads after every use, failure or time-out. It starts the SDK on the
// first "Msg_StartInitSDKEvent" (a failed start is retried every 2 s), builds its pools as children of its
// own object 1 s after the SDK's success report, and runs one load queue per ad type. Every SDK report
// becomes pool messages and, for rewarded videos, the bridge callbacks of SDKManager. One component on one
// persistent object for the whole run; disabling it only removes its bus and SDK subscriptions. Waits are
// game time. Main thread.
class MopubCenter : public engine::Component, public AdMediationListener {
public:
    static constexpr const char* Group1 = "group1";
    static constexpr const char* Group2 = "group2";
    static constexpr const char* Group3 = "group3";
    static constexpr const char* IntertitialGroup1 = "intertitial1";
    static constexpr const char* IntertitialGroup2 = "intertitial2";

    // Settings of the ad layer (AdIdPairs::Setting): the SDK key, and the attribution service's source tag
    // of the mediation network for ad revenue.
    static constexpr const char* kSdkKeySetting = "adSdkKey";
    static constexpr const char* kRevenueSourceSetting = "adRevenueSource";

    static constexpr float kInitRetrySeconds = 2;
    static constexpr float kStartDelaySeconds = 1;
    static constexpr float kReloadSeconds = 5;  // after a load failure, and between refills of an empty queue

    // Unit ids: the ad on screen, and the load asked for last and not answered yet, per type.
    static std::string CurrentShowingVideo;
    static std::string CurrentRequestVideo;
    static std::string CurrentShowingInterstitial;
    static std::string CurrentRequestInterstitial;

    // Pool name to unit keys, in table order.
    using PoolTable = std::vector<std::pair<std::string, std::vector<std::string>>>;

    // The centre from its first frame on; null before.
    static MopubCenter* GetInstance();

    // The SDK start has been asked for and the SDK reports itself initialized.
    bool Initialized() const;
    // A ready rewarded video while the server's daily allowance is unknown or not used up. The readiness
    // question may consume a pool whose ad the SDK no longer has. adLocation is not used.
    bool HasVideo(const std::string& adLocation);
    // Shows every ready rewarded pool; the allowance is not tested here.
    void ShowVideo(const std::string& adLocation);
    bool HasInterstitial();
    void ShowInterstitial();  // the first ready interstitial pool

    // False, changing nothing, when the pool already waits or loads.
    bool AddToWaitingLoadQueue(AdPool* p);
    void RemoveFromLoadingList(AdPool* p);
    // Start the head of the type's queue. An empty rewarded queue without a ready video refills itself 5 s
    // later; an empty interstitial queue does nothing.
    void LoadNextVideo();
    void LoadNextInterstitial();
    void AddPool(AdPool* p);
    void PrepareData();
    void Begin();
    void Init();
    void StarInitSDK(const funmsg::Payload& data);

    // The revenue record of one ad as JSON; unset members are null.
    static std::string RevenueFromJson(const AdInfo& adInfo);

    std::vector<std::string> adunits;              // distinct rewarded unit ids
    std::vector<std::string> adunitsInterstitial;  // distinct interstitial unit ids
    bool isInitedSDK = false;

    const std::vector<engine::Handle<AdPool>>& Pools() const { return pools_; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void OnSdkInitialized(bool success, const std::string& countryCode) override;
    void OnAdLoaded(AdFormat format, const std::string& adUnitId, const AdInfo& info) override;
    void OnAdLoadFailed(AdFormat format, const std::string& adUnitId, const AdError& error) override;
    void OnAdDisplayed(AdFormat format, const std::string& adUnitId, const AdInfo& info) override;
    void OnAdDisplayFailed(AdFormat format, const std::string& adUnitId, const AdError& error,
                           const AdInfo& info) override;
    void OnAdRewardReceived(const std::string& adUnitId, const AdReward& reward, const AdInfo& info) override;
    void OnAdHidden(AdFormat format, const std::string& adUnitId, const AdInfo& info) override;
    void OnAdRevenuePaid(AdFormat format, const std::string& adUnitId, const AdInfo& info) override;

private:
    void InitializeStep();
    engine::Routine DelayToLoad();
    engine::Routine StartLoad();
    engine::Routine DelayLoadNextVideo();
    // Announces the failed load to the pools 5 s after the report.
    engine::Routine DelayLoadFail(std::string adUnitId);
    void BuildPools(const PoolTable& table, AdType type);
    void RevenueReport(const AdInfo& info) const;
    std::deque<engine::Handle<AdPool>>& WaitQueueOf(AdType type);
    std::vector<engine::Handle<AdPool>>& LoadingListOf(AdType type);
    AdPool* FirstReady(AdType type);

    PoolTable poolAdunitMap_;
    PoolTable poolAdunitMapInterstitial_;
    std::vector<engine::Handle<AdPool>> pools_;
    std::deque<engine::Handle<AdPool>> waitLoadQueue_;
    std::deque<engine::Handle<AdPool>> waitLoadInterstitialQueue_;
    std::vector<engine::Handle<AdPool>> loadingList_;
    std::vector<engine::Handle<AdPool>> loadingInterstitialList_;
    bool complete_ = false;     // the rewarded video on screen has earned its reward
    bool loadStarted_ = false;  // the SDK reported success once; later reports build nothing more
};

}  // namespace game
