/*
 * Drives the ad SDK from its start to the outcome of an ad. The start message fills the id lists
 * and initializes the SDK; after its success report and a delay, the pools are built and queued,
 * and one pool of each type begins loading. SDK reports come back through the OnAd methods, which
 * pass them on as messages and bridge calls, and a closed ad starts the next load of its type. The
 * pools, queues and reward flag belong to the component, while the ids of the current ads are
 * static and are cleared on a game reset.
 */
#include "src/platform/ads/MopubCenter.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/JsonText.h"
#include "src/data/cache/DataCache.h"
#include "src/platform/ads/AdIdPairs.h"
#include "src/platform/ads/AdMediation.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/analytics/AttributionSink.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/sound/SoundManager.h"

namespace game {

std::string MopubCenter::CurrentShowingVideo;
std::string MopubCenter::CurrentRequestVideo;
std::string MopubCenter::CurrentShowingInterstitial;
std::string MopubCenter::CurrentRequestInterstitial;

namespace {

engine::Handle<MopubCenter> instance;
bool canStart = false;  // loading may begin

// Clears the static state, which would otherwise outlive the component. With canStart down, a
// centre created later has to pass its own start delay before loading begins.
void ResetStaticState() {
    MopubCenter::CurrentShowingVideo.clear();
    MopubCenter::CurrentRequestVideo.clear();
    MopubCenter::CurrentShowingInterstitial.clear();
    MopubCenter::CurrentRequestInterstitial.clear();
    canStart = false;
    instance.Reset();
}

[[maybe_unused]] const bool kMopubCenterRegistered = (GameSingletons::OnReset(ResetStaticState), true);

const MopubCenter::PoolTable& BuiltInRewardTable() {
    static const MopubCenter::PoolTable table = {{MopubCenter::Group1, {AdIdPairs::kRewardKey}}};
    return table;
}

const MopubCenter::PoolTable& BuiltInInterstitialTable() {
    static const MopubCenter::PoolTable table = {
        {MopubCenter::IntertitialGroup1, {AdIdPairs::kInterstitialKey}}};
    return table;
}

AdType TypeOf(AdFormat format) {
    return format == AdFormat::Rewarded ? AdType::RewardVideo : AdType::Interstitial;
}

// Several keys may carry the same ad unit id. The first occurrence is kept, so the list follows
// the table's order and holds an id once.
void AppendDistinct(std::vector<std::string>& out, const AdIdPairs::Table& table) {
    for (const auto& [key, id] : table) {
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    }
}

SDKManager& Bridge() { return *SDKManager::GetInstance(); }

}  // namespace

MopubCenter* MopubCenter::GetInstance() { return instance.Get(); }

void MopubCenter::OnEnable() {
    // OnDisable undoes both registrations with the same message, object and method. The two
    // methods must stay in step, or a disabled centre would go on receiving messages or SDK
    // reports.
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_StartInitSDKEvent,
                                         funmsg::Bind(this, &MopubCenter::StarInitSDK));
    AdMediation::Instance().AddListener(this);
}

void MopubCenter::OnDisable() {
    UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_StartInitSDKEvent,
                                       funmsg::Bind(this, &MopubCenter::StarInitSDK));
    AdMediation::Instance().RemoveListener(this);
}

void MopubCenter::Start() { instance = this; }

void MopubCenter::OnDestroy() {
    // Only the centre that is currently published clears the handle, so an older one destroyed
    // after a newer one has started leaves the newer one reachable.
    if (instance.Get() == this) instance.Reset();
}

// isInitedSDK only says that a start was requested, so the SDK's own answer is needed as well.
// Loading, readiness and showing all depend on this test.
bool MopubCenter::Initialized() const { return isInitedSDK && AdMediation::Instance().IsInitialized(); }

// Initialization.

void MopubCenter::StarInitSDK(const funmsg::Payload&) {
    if (isInitedSDK) return;
    Init();
    // Raised before InitializeStep, because OnSdkInitialized drops reports while the flag is down
    // and would lose one that arrived during the call. It also makes a repeated start message
    // harmless.
    isInitedSDK = true;
    InitializeStep();
}

void MopubCenter::Init() {
    adunits.clear();
    adunitsInterstitial.clear();
    AppendDistinct(adunits, AdIdPairs::AdunitIdMap());
    AppendDistinct(adunitsInterstitial, AdIdPairs::AdunitIdMapInterstitial());
}

// Runs again for each retry after a failed initialization, so one-time work belongs in Init
// instead. The key is handed over before Initialize is called, and an empty key is logged but does
// not stop the attempt.
void MopubCenter::InitializeStep() {
    const std::string key = AdIdPairs::Setting(kSdkKeySetting);
    if (key.empty())
        engine::Log::Error(std::string("Mopub: no SDK key; set \"") + kSdkKeySetting + "\" in the settings");
    AdMediation& sdk = AdMediation::Instance();
    sdk.SetSdkKey(key);
    sdk.Initialize();
}

void MopubCenter::OnSdkInitialized(bool success, const std::string& countryCode) {
    if (!isInitedSDK) return;  // not a start this centre asked for
    if (!success) {
        engine::Log::Error("Mopub: the ad SDK did not initialize; trying again in 2 s");
        Invoke("InitializeStep", kInitRetrySeconds, [this] { InitializeStep(); });
        return;
    }
    engine::Log::Info("Mopub: the ad SDK is initialized, country " + countryCode);
    // A further success report must not begin another start sequence, which would build the pools
    // a second time.
    if (loadStarted_) return;
    loadStarted_ = true;
    StartRoutine(DelayToLoad());
}

engine::Routine MopubCenter::DelayToLoad() {
    engine::WaitSeconds delay{kStartDelaySeconds};
    co_await delay;
    // Raised before Begin, so the wait loop in StartLoad ends at its first test.
    canStart = true;
    Begin();
}

void MopubCenter::Begin() {
    PrepareData();
    StartRoutine(StartLoad());
}

void MopubCenter::PrepareData() {
    poolAdunitMap_ = BuiltInRewardTable();
    BuildPools(poolAdunitMap_, AdType::RewardVideo);
    poolAdunitMapInterstitial_ = BuiltInInterstitialTable();
    BuildPools(poolAdunitMapInterstitial_, AdType::Interstitial);
}

void MopubCenter::BuildPools(const PoolTable& table, AdType type) {
    for (const auto& [name, keys] : table) {
        // Each pool sits on its own child object named after it. Its name, type and units are set
        // before AddPool makes it known to the centre, because queueing and readiness checks
        // choose by PoolType.
        engine::GameObject* carrier = engine::GameObject::Create(name);
        carrier->SetParent(GetGameObject(), false);
        AdPool* pool = carrier->AddComponent<AdPool>();
        pool->SetPoolName(name);
        pool->SetPoolType(type);
        pool->AddUnits(type, type == AdType::RewardVideo ? AdIdPairs::GetUnitsReward(keys)
                                                         : AdIdPairs::GetUnitsInterstitial(keys));
        AddPool(pool);
    }
}

engine::Routine MopubCenter::StartLoad() {
    while (!canStart) {
        engine::WaitSeconds second{1.0f};
        co_await second;
    }
    // The loop walks a copy of the handles, so a change to pools_ while it runs cannot invalidate
    // the iteration. All pools are queued before the first load starts.
    const std::vector<engine::Handle<AdPool>> pools = pools_;
    for (const engine::Handle<AdPool>& p : pools) AddToWaitingLoadQueue(p.Get());
    LoadNextVideo();
    LoadNextInterstitial();
}

void MopubCenter::AddPool(AdPool* p) {
    if (p && std::find(pools_.begin(), pools_.end(), p) == pools_.end()) pools_.emplace_back(p);
}

// Load queues.

std::deque<engine::Handle<AdPool>>& MopubCenter::WaitQueueOf(AdType type) {
    return type == AdType::RewardVideo ? waitLoadQueue_ : waitLoadInterstitialQueue_;
}

std::vector<engine::Handle<AdPool>>& MopubCenter::LoadingListOf(AdType type) {
    return type == AdType::RewardVideo ? loadingList_ : loadingInterstitialList_;
}

// A pool that is already waiting or loading is refused, so repeated reload rounds cannot queue it
// twice. One on the loading list can be queued again only after RemoveFromLoadingList has taken it
// off.
bool MopubCenter::AddToWaitingLoadQueue(AdPool* p) {
    if (!p) return false;
    auto& queue = WaitQueueOf(p->PoolType());
    auto& loading = LoadingListOf(p->PoolType());
    if (std::find(queue.begin(), queue.end(), p) != queue.end() ||
        std::find(loading.begin(), loading.end(), p) != loading.end()) {
        return false;
    }
    queue.emplace_back(p);
    return true;
}

void MopubCenter::RemoveFromLoadingList(AdPool* p) {
    if (!p) return;
    auto& loading = LoadingListOf(p->PoolType());
    auto it = std::find(loading.begin(), loading.end(), p);
    if (it != loading.end()) loading.erase(it);
}

void MopubCenter::LoadNextVideo() {
    if (!waitLoadQueue_.empty()) {
        engine::Handle<AdPool> head = waitLoadQueue_.front();
        waitLoadQueue_.pop_front();
        if (AdPool* pool = head.Get()) {
            pool->Begin();
            loadingList_.push_back(head);
        }
        return;
    }
    // With nothing waiting and no video to offer, another round follows after kReloadSeconds.
    // DelayLoadNextVideo queues the rewarded pools that are neither waiting nor loading and calls
    // back here, so the two repeat until a pool can be queued or HasVideo says yes.
    if (!HasVideo("")) StartRoutine(DelayLoadNextVideo());
}

engine::Routine MopubCenter::DelayLoadNextVideo() {
    engine::WaitSeconds delay{kReloadSeconds};
    co_await delay;
    const std::vector<engine::Handle<AdPool>> pools = pools_;
    for (const engine::Handle<AdPool>& p : pools) {
        if (p && p->PoolType() == AdType::RewardVideo) AddToWaitingLoadQueue(p.Get());
    }
    LoadNextVideo();
}

// Unlike the video side, an empty queue ends here without a delayed round, so an interstitial pool
// loads again only after something has put it back with AddToWaitingLoadQueue.
void MopubCenter::LoadNextInterstitial() {
    if (waitLoadInterstitialQueue_.empty()) return;
    engine::Handle<AdPool> head = waitLoadInterstitialQueue_.front();
    waitLoadInterstitialQueue_.pop_front();
    if (AdPool* pool = head.Get()) {
        pool->Begin();
        loadingInterstitialList_.push_back(head);
    }
}

// Readiness and showing.

AdPool* MopubCenter::FirstReady(AdType type) {
    // Pools are asked in the order they were added, so the earliest ready one wins. The copy keeps
    // the loop valid if IsReady leads to a change of pools_.
    const std::vector<engine::Handle<AdPool>> pools = pools_;
    for (const engine::Handle<AdPool>& p : pools) {
        if (p && p->PoolType() == type && p->IsReady()) return p.Get();
    }
    return nullptr;
}

bool MopubCenter::HasVideo(const std::string& /*adLocation*/) {
    if (!Initialized()) return false;
    // The daily allowance blocks only when it is known: without AdData the pools alone decide, and
    // with it an ad_last of 0 or less means no video, even if one is loaded.
    if (const auto& allowance = DataCache::Instance().AdData; allowance && allowance->ad_last <= 0) {
        engine::Log::Info("Mopub: 已经达到每日播放上限，不再加载！");
        return false;
    }
    return FirstReady(AdType::RewardVideo) != nullptr;
}

void MopubCenter::ShowVideo(const std::string& /*adLocation*/) {
    if (!Initialized()) return;
    Statistics::GA_DesignEvent("AllShowVideo");
    const std::vector<engine::Handle<AdPool>> pools = pools_;
    for (const engine::Handle<AdPool>& p : pools) {
        if (!p || p->PoolType() != AdType::RewardVideo || !p->IsReady()) continue;
        Statistics::GA_DesignEvent("RealAllShowVideo");
        p->Show();
    }
}

bool MopubCenter::HasInterstitial() {
    if (!Initialized()) return false;
    if (FirstReady(AdType::Interstitial)) return true;
    engine::Log::Info("插屏没加载好！！！！！");
    return false;
}

void MopubCenter::ShowInterstitial() {
    if (!Initialized()) return;
    if (AdPool* pool = FirstReady(AdType::Interstitial)) pool->Show();
}

// Reports of the SDK.

// The pool takes the load first: a window that redraws on the announcement then finds the video ready.
void MopubCenter::OnAdLoaded(AdFormat format, const std::string& adUnitId, const AdInfo&) {
    Send(MessageDefine::Msg_MopubVideoLoaded, adUnitId);
    if (format == AdFormat::Rewarded) Bridge().OnVideoAvailable(adUnitId);
}

void MopubCenter::OnAdLoadFailed(AdFormat format, const std::string& adUnitId, const AdError& error) {
    engine::Log::Warning(std::string("Mopub: the ") + AdFormatName(format) + " load of " + adUnitId +
                         " failed, code " + std::to_string(error.code) + ": " + error.message);
    if (format == AdFormat::Rewarded) Bridge().OnFailedToFetch(adUnitId);
    // The bridge hears of a failed rewarded load at once, but the message waits kReloadSeconds, so
    // a receiver that answers it with a new load does not retry immediately.
    StartRoutine(DelayLoadFail(adUnitId));
}

// The id is taken by value because the coroutine goes on after the caller's reference may have
// ended.
engine::Routine MopubCenter::DelayLoadFail(std::string adUnitId) {
    engine::WaitSeconds delay{kReloadSeconds};
    co_await delay;
    Send(MessageDefine::Msg_MopubVideoLoadFail, adUnitId);
}

void MopubCenter::OnAdDisplayed(AdFormat format, const std::string& adUnitId, const AdInfo&) {
    if (TypeOf(format) == AdType::Interstitial) {
        if (SoundManager* sound = SoundManager::Existing()) sound->PauseBGM();
        CurrentShowingInterstitial = adUnitId;
        Send(MessageDefine::Msg_MopubStopDelayConsume, adUnitId);
        return;
    }
    CurrentShowingVideo = adUnitId;
    // Booked on the display report rather than on the request, so a video that is asked for but
    // not displayed neither closes the interstitial path nor counts toward the day's stop count.
    InterstitialController::RewardVideoShown();
    Bridge().OnVideoShow(adUnitId);
    Send(MessageDefine::Msg_MopubStopDelayConsume, adUnitId);
    Send(MessageDefine::Msg_RequestAdLimitInfo, 1);
}

void MopubCenter::OnAdDisplayFailed(AdFormat format, const std::string& adUnitId, const AdError& error,
                                    const AdInfo&) {
    if (TypeOf(format) == AdType::Interstitial) {
        Send(MessageDefine::Msg_MopubVideoConsume, adUnitId);
        return;
    }
    engine::Log::Warning("Mopub: the rewarded video " + adUnitId + " failed to display, code " +
                         std::to_string(error.code) + ": " + error.message);
    CurrentShowingVideo.clear();
    Bridge().OnVideoFailToShow(adUnitId);
    Send(MessageDefine::Msg_MopubVideoConsume, adUnitId);
    Statistics::GA_DesignEvent("RewardedVideoFailedToPlay");
}

void MopubCenter::OnAdRewardReceived(const std::string& adUnitId, const AdReward&, const AdInfo&) {
    if (complete_) {
        // One outcome per video: a repeated reward report must not grant twice.
        engine::Log::Warning("Mopub: a second reward report for " + adUnitId + " is ignored");
        return;
    }
    // Remembers the reward until OnAdHidden, which uses it to tell a completed video from an
    // incomplete one and then clears it for the next video.
    complete_ = true;
    Bridge().OnComplete(adUnitId);
    engine::Log::Info("Mopub: the rewarded video " + adUnitId + " earned its reward");
}

void MopubCenter::OnAdHidden(AdFormat format, const std::string& adUnitId, const AdInfo&) {
    if (TypeOf(format) == AdType::Interstitial) {
        if (SoundManager* sound = SoundManager::Existing()) sound->ResumeBGM();
        CurrentShowingInterstitial.clear();
        Send(MessageDefine::Msg_MopubVideoConsume, adUnitId);
        Send(MessageDefine::Msg_ADTIntertitialAdClose, adUnitId);
        LoadNextInterstitial();
        return;
    }
    engine::Log::Info("Mopub: the rewarded video " + adUnitId + " closed");
    CurrentShowingVideo.clear();
    // The outcome reaches the bridge before the close does: OnComplete has already been called if
    // a reward came, otherwise OnIncomplete is called here, and OnVideoHide follows in both cases.
    if (!complete_) Bridge().OnIncomplete(adUnitId);
    complete_ = false;
    Bridge().OnVideoHide(adUnitId);
    // Sent before LoadNextVideo, which may ask HasVideo; the video just closed should no longer
    // pass as ready by then.
    Send(MessageDefine::Msg_MopubVideoConsume, adUnitId);
    LoadNextVideo();
}

void MopubCenter::OnAdRevenuePaid(AdFormat, const std::string&, const AdInfo& info) { RevenueReport(info); }

// Revenue.

std::string MopubCenter::RevenueFromJson(const AdInfo& adInfo) {
    // Keys for which no value is at hand are still written, as null, so the report has the same
    // keys in the same order each time.
    const nlohmann::json unset;  // null
    nlohmann::ordered_json doc;
    doc["AppVersion"] = unset;
    doc["AdUnitId"] = adInfo.adUnitId;
    doc["AdUnitName"] = unset;
    doc["AdUnitFormat"] = unset;
    doc["ImpressionId"] = unset;
    doc["Currency"] = nlohmann::json(adInfo.revenue).dump();  // the amount, as its shortest decimal text
    doc["PublisherRevenue"] = unset;
    doc["AdGroupId"] = unset;
    doc["AdGroupName"] = unset;
    doc["AdGroupType"] = unset;
    doc["AdGroupPriority"] = unset;
    doc["Country"] = AdMediation::Instance().ConfigurationCountry();
    doc["Precision"] = unset;
    doc["NetworkName"] = adInfo.networkName;
    doc["NetworkPlacementId"] = adInfo.networkPlacement;
    doc["JsonRepresentation"] = unset;
    doc["Placement"] = adInfo.placement;
    return engine::JsonText::Dump(doc, "the ad revenue report");
}

void MopubCenter::RevenueReport(const AdInfo& info) const {
    if (info.adUnitId.empty()) return;  // no ad information
    const std::string json = RevenueFromJson(info);
    // The report is logged before the source tag is looked up, so the revenue shows in the log
    // even when nothing is sent. A missing tag is warned about once instead of at every paid ad.
    engine::Log::Info("Mopub: ad revenue " + json);
    const std::string source = AdIdPairs::Setting(kRevenueSourceSetting);
    if (source.empty()) {
        engine::Log::WarningOnce(std::string("Mopub: no ad-revenue source tag; set \"") +
                                 kRevenueSourceSetting + "\" in the settings to report ad revenue");
        return;
    }
    AttributionSink::Instance().TrackAdRevenue(source, json);
}

}  // namespace game
