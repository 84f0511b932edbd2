#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "src/data/player/PlayerLinks.h"
#include "src/net/HuntingResultNetData.h"
#include "src/net/NetCallback.h"
#include "src/net/PurchaseNetData.h"
#include "src/net/SingleFinishNetData.h"
#include "src/net/VxForm.h"
#include "src/shell/scenes/BaseAllSceneSingleton.h"

namespace game {

class RequestBody;
class WebRequest;
struct OneRoundShotDataPvP;
enum class EmojiEnum;

// The game server client. Every request takes one road: an encoded POST with a time-out, and on the main
// thread in a later frame one NetResponse for the caller (or the disconnect message). It never retries and
// never shows a window. Lives for the whole run; main thread.
class HttpNetWork : public BaseAllSceneSingleton<HttpNetWork> {
public:
    static constexpr int kTimeoutSeconds = 15;  // every server request
    static constexpr const char* kChannel = "Android";
    static constexpr const char* kPackage = "varnholt.verararo.free.game.android";

    // Written elsewhere (login, disconnect, ping, verification codes, Wi-Fi lobby); read here. The four
    // "Sended" flags belong to the once-only rules of RequestBody.
    static inline bool& isLogin = PlayerLinks::isLogin;
    static inline bool isConnect = true;
    static inline std::string vertificationCode;
    static inline std::string localIP;
    // The push ids have gone out once; from then on they are sent as "null".
    static inline bool signalSended = false;
    static inline bool adidSended = false;
    static inline bool idfaSended = false;
    static inline bool gpsadidSended = false;

    // Server result code to the localisation term shown to the player.
    std::map<std::string, std::string> errCode;

    HttpNetWork();
    void OnDestroy() override;

    // The server base address followed by `path` ("chest/info").
    static std::string ServerAddress(const std::string& path);

    // Appends the identity block (RequestBody::kIdentity). `url` only names the request in the report of a
    // missing player id; `sendId` puts "user_id" first.
    static void PutUserId(VxForm& form, const std::string& url, bool sendId);

    // Starts one request and returns at once. The callback may be empty (sent without a callback).
    void SendRequest(const std::string& url, VxForm& form, NetCallback callback,
                     int timeoutSeconds = kTimeoutSeconds);
    // Abandons every pending request: no callback and no bus message follows for any of them. The
    // transfers end on their own. The next request clears the stop.
    void StopAllRequest();

    // ---- The request catalogue. Each builds a new body in the server's field order (the wire protocol:
    // fixed), posts it to the server base address plus its path through SendRequest with kTimeoutSeconds,
    // and answers through `callback`. Texts that are empty or "null" go out as "null". Granting requests take
    // the one-use verification code the caller fetched for them (see VertificationCondom::ReadCode), never
    // the class-wide one, so two windows fetching codes at once cannot swap them.

    // Verification code, version, heartbeat.
    void GetVertificationCode(NetCallback callback);
    void GetVersion(NetCallback callback);
    void HeartBeat(NetCallback callback);

    // Login and start of play.
    void GetAnnouncementInfo(NetCallback callback);
    void Login(NetCallback callback);  // path and token fields by the build's channel
    void RequestSingleConfig(NetCallback callback);
    void UploadLanguage(NetCallback callback);
    void UploadCountry();                                             // without callback
    void CommonLog(const std::string& key, const std::string& data);  // without callback
    void FeedBack(const std::string& name, const std::string& email, const std::string& content,
                  NetCallback callback);

    // Profile.
    void GetCareerInfo(NetCallback callback);
    void GetRankCareerInfo(const std::string& id, NetCallback callback);
    void ResetCareerInfo(NetCallback callback);
    void CountryReplace(const std::string& country, NetCallback callback);
    void UploadHead(int32_t headId, NetCallback callback);
    void UploadHeadFrame(int32_t frameId, NetCallback callback);
    void UploadSex(const std::string& sex, NetCallback callback);

    // Equipment.
    void UnlockEquip(int32_t id, NetCallback callback);
    void ChangeEquip(int32_t id, NetCallback callback);
    void UpgradeEquip(int32_t id, NetCallback callback);
    void BuyEquipCash(int32_t item_id, NetCallback callback);
    void DecreaseCurrency(int32_t id, int32_t count, NetCallback callback);

    // Purchases. `purchase` is the store purchase in flight (order id and product id). Receipts, tokens and
    // order ids are never logged whole.
    void BuyCash(const std::string& rec, const std::string& itemId, const std::string& purchase_id,
                 const PurchaseNetData& purchase, NetCallback callback);  // by channel; others send nothing
    void BuyCashNormal(const std::string& rec, const std::string& itemId, const std::string& purchase_id,
                       const PurchaseNetData& purchase, NetCallback callback);
    void BuyCashOppo(const std::string& itemId, const PurchaseNetData& purchase, NetCallback callback);
    void BuyCashKesta(const std::string& itemId, const PurchaseNetData& purchase, NetCallback callback);
    void BuyCashMurrel(const std::string& rec, const std::string& itemId, const std::string& purchase_id,
                       const PurchaseNetData& purchase, NetCallback callback);
    void BuyCoin(int32_t id, NetCallback callback);
    void GetMurrelToken(NetCallback callback);
    void GetCashShopInfo(NetCallback callback);
    void GetSpecialInfo(NetCallback callback);
    void GetShopCardInfo(NetCallback callback);
    void BuyShopCard(int32_t id, NetCallback callback);
    void UploadPay(int32_t typ, const std::string& data, NetCallback callback);

    // Box slots, festival boxes, wheels.
    void GetBoxInfo(NetCallback callback);
    void OpenFreeMasterBox(int32_t typ, NetCallback callback);
    void OpenMatchBox(int32_t position, NetCallback callback);
    void UnlockBox(int32_t position, NetCallback callback);
    void VideoCoolDown(const std::string& pos, const std::string& code, NetCallback callback);
    // Repeats for one slot resend the slot's first code until GameData::boxCodeDic's entry is emptied.
    void QuikOpenBox(int32_t position, int32_t cash, const std::string& code, NetCallback callback);
    void QuickOpenBox(int32_t chest_id, int32_t cash, const std::string& code, NetCallback callback);
    void BuyFiveBox(int32_t id, NetCallback callback);
    void GetHalloweenBoxInfo(NetCallback callback);
    void BuyHalloweenBox(int32_t id, NetCallback callback);
    void GetSpinInfo(NetCallback callback);
    void SpinResult(int32_t typr, int32_t resource_id, const std::string& code, NetCallback callback);
    void UploadSpecialPop(NetCallback callback);

    // Mystery shop.
    void RequestMysteryInfo(NetCallback callback);
    void RequestOpenMysteryBox(int32_t id, int32_t type, NetCallback callback);
    void RequestRefreshMysteryCard(NetCallback callback);
    void RequestBuyMysteryCard(int32_t id, NetCallback callback);
    void RequestGetMysteryReward(int32_t id, NetCallback callback);

    // Gifts, daily rewards, other rewards.
    void GetDailyInfo(NetCallback callback);
    void GetDailyReward(int32_t typ, NetCallback callback);
    void GetFreecoinInfo(NetCallback callback);
    void GetFreecoin(int32_t t, int32_t coin, const std::string& code,
                     NetCallback callback);  // coin < 1: none
    void GetStarInfo(int32_t t, NetCallback callback);
    void GetStarReward(int32_t t, int32_t level, NetCallback callback);
    void GetRandomGiftInfo(NetCallback callback);
    void OpenRandomGift(int32_t typ, int32_t cash, int32_t item_id, const std::string& code,
                        NetCallback callback);
    void OpenVideoBox(int32_t itemid, NetCallback callback);
    void PvpOverVideo(const std::string& code, int32_t coin, NetCallback callback);
    void SingleVideo(const std::string& code, NetCallback callback);
    void ShareReward(const std::string& code, NetCallback callback);
    void GetLuckyRewardInfo(int32_t typ, int32_t match_id, NetCallback callback);
    void GetLuckyReward(const std::string& code, int32_t typ, int32_t match_id, NetCallback callback);
    void RequestReturnReward(const std::string& code, NetCallback callback);
    // `answer`: the partner's answer text to the redemption of the key, which the server checks with the
    // partner; the key itself is not sent.
    void RequestCDKeyReward(const std::string& code, const std::string& answer, NetCallback callback);
    void RequestRateReward(const std::string& code, NetCallback callback);
    void GetInboxInfo(NetCallback callback);
    void GetInboxReward(int32_t id, NetCallback callback);

    // Mail; the lists are mail ids joined by ",".
    void GetEmailListInfo(NetCallback callback);
    void ReadEmail(const std::string& list, NetCallback callback);
    void DeleteEmail(const std::string& list, NetCallback callback);
    void GetEmailReward(const std::string& list, NetCallback callback);

    // Career levels.
    void GetLevelInfo(int32_t t, NetCallback callback);
    void UploadLevelInfo(int32_t t, const std::string& data, NetCallback callback);
    // Without callback; sends nothing before login.
    void SendSingleFinishRes(const SingleFinishNetData& level);
    void UploadFail(NetCallback callback);

    // Matches, challenges, the Wi-Fi result. `s` and `record` are JSON objects embedded as they are.
    void EntryInfo(NetCallback callback);
    void GetMatchResult(int32_t field, bool isfree, NetCallback callback);
    void UploadPvpOneRoundResult(const nlohmann::json& s, NetCallback callback);
    // "asymmetric/settle" only for a PvP game of a player with the recorded-opponent mode.
    void UploadPvpResult(const std::string& code, int32_t match_id, bool win, int32_t round,
                         const nlohmann::ordered_json& record, bool isPvpGame, NetCallback callback);
    void RequestAsymmetricMatchInfo(NetCallback callback);
    void RequestAsymmetricBoxInfo(NetCallback callback);
    void GetAsymmetricMatchResult(int32_t field, NetCallback callback);
    void RequestChallengeCareer(NetCallback callback);
    void RequestChallengeResult(const std::string& code, NetCallback callback);  // the challenge's race id
    // `data` is the shared match record or the challenge's outcome, embedded as a JSON object.
    void UploadShareData(const nlohmann::ordered_json& data, NetCallback callback);
    void UploadChallengeResult(const std::string& challengeId, const nlohmann::ordered_json& data,
                               NetCallback callback);
    // The code comes from VerifyCodeCache ("null" without one).
    void UploadWifiPvpResult(const std::string& winner, const std::string& loser, int64_t bet,
                             NetCallback callback);

    // ---- The Wi-Fi match, posted to the hosting phone at localIP (scheme, address and port) plus the route,
    // with the route's own time-out. A host's reply never logs the player out: every decoded reply, "20"
    // included, reaches the callback. Field values come from UserData, the device id, the chosen arena and
    // RealPVPGameData::my_index; create and join send the fixed indexes "1" and "2".
    static constexpr int kWifiRoomTimeoutSeconds = 15;  // create, info
    static constexpr int kWifiStepTimeoutSeconds = 3;   // join, quit, ready, heartbeat
    static constexpr int kWifiGameTimeoutSeconds = 2;   // the game routes

    void CreateRoom(const std::string& deviceId, int64_t bet, NetCallback callback);
    void JoinRoom(NetCallback callback);
    void GetRoomInfo(NetCallback callback);
    void QuitRoom(NetCallback callback);
    void ReadyRoom(NetCallback callback);
    void PvpHeartBeat(NetCallback callback);
    void PvpGameReady(NetCallback callback);
    // The shot form: the record's JSON text is the body.
    void UploadOneShotGrade(const OneRoundShotDataPvP& shot, NetCallback callback);
    void GetOtherPlayerData(const OneRoundShotDataPvP& shot, NetCallback callback);
    void SendEmoji(EmojiEnum emoji, NetCallback callback);
    void RequestWifiResult(NetCallback callback);

    // Rankings.
    void GetRankInfo(int32_t typ, NetCallback callback);
    void GetLadderInfo(const std::string& typ, NetCallback callback);
    void ReceiveLadderReward(int32_t id, NetCallback callback);

    // Hunting.
    void RequestHuntingInfo(NetCallback callback);
    void RequestHuntingMatchInfo(int32_t id, bool isFree, const std::string& code, NetCallback callback);
    void UploadHuntingResult(const std::string& code, int32_t match_id, int32_t myScore, int32_t AIScore,
                             const HuntingResultNetData& hunt, NetCallback callback);
    void UploadHuntingShoot(int32_t match_id, int32_t score, int32_t animalID, int32_t damage, bool killed,
                            float distance, int32_t index, NetCallback callback);

    // Ads and cross-promotion.
    // Without callback; the four optional values go out only when not empty.
    void SendAdsUpload(const std::string& type, const std::string& channel = "",
                       const std::string& details = "", const std::string& times = "",
                       const std::string& seconds = "");
    void AdLimit(int32_t loseCount, NetCallback callback);
    void GetAdCoinInfo(NetCallback callback);
    void RequestInterstitialConfig(NetCallback callback);
    void RequestCrossPromotion(NetCallback callback);

    bool Stopped() const { return stop_; }
    size_t PendingCount() const { return pending_.size(); }
    // The time-out, in seconds, of the pending request to `url`; 0 when none is pending.
    int PendingTimeout(const std::string& url) const;

    // Back to the first state of the class-wide flags (test reset).
    static void ResetStatics();

private:
    struct Pending {
        std::shared_ptr<WebRequest> request;
        NetCallback callback;
        bool gameServer = true;  // only the game server's "20" ends the session
    };

    // A body that starts with the identity block ("user_id" first).
    static RequestBody Identity(const char* path);
    // Posts to the server base address plus the body's path with kTimeoutSeconds.
    void Post(RequestBody& body, NetCallback callback);
    void Post(RequestBody&& body, NetCallback callback);

    // Sends `form` to `url`; `gameServer`: a reply of "20" ends the session.
    void Send(const std::string& url, VxForm& form, NetCallback callback, int timeoutSeconds, bool gameServer);
    void WifiPost(const char* route, VxForm form, int timeoutSeconds, NetCallback callback);
    void Complete(uint64_t id);
    void Answer(WebRequest& request, const NetCallback& callback, bool gameServer);

    bool stop_ = false;
    std::map<uint64_t, Pending> pending_;
    uint64_t nextId_ = 1;
};

}  // namespace game
