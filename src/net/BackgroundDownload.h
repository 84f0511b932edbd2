#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/net/HttpClient.h"
#include "src/data/replies/NetResponse.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

struct PlayAdsInfoData;
struct SyncTable;
template <class T>
struct SyncRule;

// The background sync service: windows and controllers ask for shared server data with a bus message, the
// service checks the login, sends the matching request, stores the reply in DataCache (or another shared
// holder) and answers with the message's name plus "Complete" and a bool (true when the reply was used).
// Fetches without an answer retry on failure after a delay of game time, without limit; the chains end when
// a reply is accepted, when the request road stops calling back, or when this component is destroyed.
// Three jobs have no answer message: the order-journal uploads (an entry leaves its journal only once an
// upload holding it is accepted with code "200"), the address lookup at the outside address-information
// service (plain GET; it starts the interstitial configuration and the ad layer) and the cross-promotion list
// with its pictures.
// Each fetch is one row of the fetch table (SyncTable) run by one generic job; a rule with steps of its own
// before the request keeps them in its handler.
// One component for the whole run (placed by the start-up object); no per-frame work. Main thread.
class BackgroundDownload : public engine::Component {
public:
    static constexpr float kRetrySeconds = 0.5f;      // token, lucky rewards, bonus, daily, ads, random gift
    static constexpr float kRankRetrySeconds = 1.0f;  // the four rankings and the recorded-opponent chain
    // Retries never stop, but back off: a step's first retry waits its own seconds (above), each further
    // failure in a row twice the last wait, at most kMaxRetrySeconds, cut by a random share up to
    // kRetryJitter so that phones failing together do not come back together. A success of the step starts
    // it from its own seconds again.
    static constexpr float kMaxRetrySeconds = 30;
    static constexpr float kRetryJitter = 0.25f;
    static constexpr double kRandomGiftSeconds = 60;  // real seconds between random-gift fetches
    static constexpr const char* kRankNationalDot = "RankNationalDot";  // + user id: 1 once looked at
    static constexpr const char* kRankGlobalDot = "RankGlobalDot";
    static constexpr float kPromotionRetrySeconds = 1.0f;  // the cross-promotion list
    static constexpr int kIpTimeoutSeconds = 15;
    static constexpr int kImageTimeoutSeconds = 30;
    static constexpr int kImageRetryLimit = 9;  // failed promotion images retried per run of the app
    // The address-information service: the setting overrides the "host" of the configuration file; the
    // lookup asks the host followed by kIpPath.
    static constexpr const char* kIpHostSetting = "AddressServiceHost";
    static constexpr const char* kIpHostConfig = "config/addressService";
    static constexpr const char* kIpPath = "/prod/getAddressInfo";

    // One-shot skip of the next box fetch: set by the 1v1 result window right after its own fetch, cleared by
    // the next box message while logged in.
    static inline bool justGotBoxInfo = false;
    bool isRequestingRandomGift = false;
    double requestRandomMoment = 0;  // real seconds since app start of the last random-gift fetch
    bool goon = true;                // the lucky-reward fetches keep retrying while true
    int32_t loseAdCout = 0;          // watch count of the last ad-limit request; its retries resend it
    // Journal number (0 started, 1 finished, 2 failed, 3 cancelled) to the journal's JSON text as it stood
    // at its latest upload request; kept until an upload of exactly that text is accepted.
    std::map<int32_t, std::string> uploadPayDic;
    int32_t tryTime = 0;     // failed promotion image downloads in this run; never reset
    int32_t imageIndex = 0;  // promotion images stored since the last "Msg_RequsetPlayAds"

    struct Registration {
        const char* message;
        void (BackgroundDownload::*handler)(const funmsg::Payload&);
    };
    // The bus registrations, in the order they are made; the same are removed at destruction.
    static const std::vector<Registration>& Registrations();

    void Awake() override;
    void OnDestroy() override;

    // Handlers of the request messages. The two profile messages are handed to the social profile queues.
    void AddDownloadQueue(const funmsg::Payload& data);
    void AddFbRequestQueue(const funmsg::Payload& data);
    void RequestBoxInfo(const funmsg::Payload& data);
    void RequestStarInfo(const funmsg::Payload& data);
    void RequestLevelInfo(const funmsg::Payload& data);
    void RequestInboxInfo(const funmsg::Payload& data);
    void RequestHotInfo(const funmsg::Payload& data);
    void RequestCashInfo(const funmsg::Payload& data);
    void RequestCardInfo(const funmsg::Payload& data);
    void RequestBonusInfo(const funmsg::Payload& data);
    void RequestGlobalInfo(const funmsg::Payload& data);
    void RequestRandomInfo(const funmsg::Payload& data);
    void RequestUploadReadEmail(const funmsg::Payload& data);
    void RequestChallengeCareer(const funmsg::Payload& data);
    void RequestHallowBoxInfo(const funmsg::Payload& data);
    void RequestInterstitialConfig(const funmsg::Payload& data);
    void RequestDailyInfo(const funmsg::Payload& data);
    void RequestNationalInfo(const funmsg::Payload& data);
    void RequestRankInfo(const funmsg::Payload& data);
    void RequestLadderInfo(const funmsg::Payload& data);
    void RequestAdLimit(const funmsg::Payload& data);
    void RequestMurrelToken(const funmsg::Payload& data);
    void RequestAdRewardSingle(const funmsg::Payload& data);
    void RequestAdRewardPvp(const funmsg::Payload& data);
    void StopRequestAdReward(const funmsg::Payload& data);
    void GetAsymmetricBoxInfo(const funmsg::Payload& data);
    void UploadPay(const funmsg::Payload& data);          // journal number 0 to 3
    void GetIpInfobyServer(const funmsg::Payload& data);  // no payload
    void UploadPlayInfo(const funmsg::Payload& data);     // no payload

    // Retry steps: each repeats its request exactly. The four ranking steps do not test the login.
    void DelayRequestGlobalInfo();
    void DelayRequestNationalInfo();
    void DelayRequestRankInfo();
    void DelayRequestLadderInfo();
    void ReRequestRandomInfo();
    void ReRequestUploadReadEmail();
    void ReRequestInterstitialConfig();
    void ReRequestAdLimit();
    void ReRequestMurrelToken();
    void ReRequestAdRewardSingle();
    void ReRequestAdRewardPvp();
    void GetAsymmetricMatchInfo();
    // Upload steps of the four journals: each sends what uploadPayDic holds for its journal, if anything,
    // while logged in.
    void UploadStartPay();
    void UploadFinishPay();
    void UploadFailPay();
    void UploadCancelPay();
    void GetIpInfo();
    void RequestCrossPromotion();

    // The address of the address-information service (host setting or configuration, then kIpPath); empty,
    // logged, when neither names a host.
    static std::string IpServiceAddress();
    // The downloaded picture (encoded bytes) of entry `index` of DataCache::playAdsInfoData.adList, or null
    // while it has not arrived.
    std::shared_ptr<const std::string> PlayAdsTexture(size_t index) const;

    // Back to the first state of the class-wide fields (test reset).
    static void ResetStatics();

private:
    // The fetch table (SyncTable.cpp).
    static const SyncTable& Table();

    // The generic fetch job. Fetch tests the rule's login guard (logged out: answered false, or dropped by
    // a rule without an answer) and answers whether the request went out; Send skips the guard (the ranking
    // retries). OnFetched uses or refuses the reply, answers and schedules the rule's retry.
    template <class T>
    bool Fetch(const SyncRule<T>& rule);
    template <class T>
    void Send(const SyncRule<T>& rule);
    template <class T>
    void OnFetched(const SyncRule<T>& rule, const NetResponse& response);

    void Answer(const char* message, bool value);
    void Retry(const char* step, float seconds, void (BackgroundDownload::*call)());
    // The wait before the next try of `step`, which has failed once more; `seconds` is its first wait.
    float BackOff(const char* step, float seconds);
    void Succeeded(const char* step) { failures_.erase(step); }

    void UploadJournal(int32_t journal);
    // Replies of the journal uploads; `sent` is the text that went out.
    void OnUploadStartPayResponse(const NetResponse& response, const std::string& sent);
    void OnUploadFinishPayResponse(const NetResponse& response, const std::string& sent);
    void OnUploadFailPayResponse(const NetResponse& response, const std::string& sent);
    void OnUploadCancelPayResponse(const NetResponse& response, const std::string& sent);
    void OnUploadPayResponse(int32_t journal, const NetResponse& response, const std::string& sent);
    void LookUpIp(const std::string& address);
    void OnIpInfo(const engine::HttpResult& result);
    // The accepted cross-promotion list: stored, and its pictures fetched while it is open.
    void OnGetCrossPromotion(PlayAdsInfoData& ads, const NetResponse& response);
    void LoadPlayImages(size_t index);
    void OnPlayImage(uint64_t list, size_t index, const engine::HttpResult& result);
    // A plain GET whose callback runs only while this service lives.
    void Get(const std::string& url, int timeoutSeconds, std::function<void(const engine::HttpResult&)> done);

    bool registered_ = false;
    std::map<std::string, int, std::less<>> failures_;  // retry step -> failures in a row
    std::mt19937 jitter_{std::random_device{}()};       // its own: the game's generator stays untouched
    std::set<engine::HttpClient::Id>
        gets_;                  // address and picture downloads under way, cut off at destruction
    uint64_t playAdsList_ = 0;  // counts accepted promotion lists; older pictures are dropped
    std::vector<std::shared_ptr<const std::string>> playAdsTextures_;  // by adList index
};

}  // namespace game
