#include "src/net/BackgroundDownload.h"

#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "src/challenge/AsymmetricBoxInfo.h"
#include "src/challenge/AsymmetricMatchInfo.h"
#include "src/challenge/ChallengeRecordWrapper.h"
#include "src/challenge/RankData.h"
#include "src/challenge/RankLevelData.h"
#include "src/data/DataCache.h"
#include "src/data/GameData.h"
#include "src/data/IpData.h"
#include "src/data/JsonMapper.h"
#include "src/data/OderRecordList.h"
#include "src/data/UserData.h"
#include "src/duel/OneVsOneGameConfig.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/net/NetReplyReader.h"
#include "src/net/SyncReply.h"
#include "src/platform/AdLimitData.h"
#include "src/platform/ConditionList.h"
#include "src/platform/FBRequsetManager.h"
#include "src/platform/InterstitialController.h"
#include "src/platform/PlayAdsInfoData.h"
#include "src/platform/PurchaseDataCache.h"
#include "src/rewards/BonusData.h"
#include "src/rewards/DailyData.h"
#include "src/rewards/EmailListData.h"
#include "src/rewards/FreeBoxData.h"
#include "src/rewards/HalloweenBoxList.h"
#include "src/rewards/PvpBoxData.h"
#include "src/rewards/RandomBoxData.h"
#include "src/rewards/RandomGiftData.h"
#include "src/rewards/RewardCashInfo.h"
#include "src/rewards/ShopCardsData.h"
#include "src/rewards/SpecialDataList.h"
#include "src/rewards/StarInfoData.h"
#include "src/shell/GameSingletons.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/TextureDownloadUnit.h"
#include "src/shell/TimeManager.h"
#include "src/shop/CashShopData.h"

namespace game {

namespace {

[[maybe_unused]] const bool kResetRegistered = [] {
    GameSingletons::OnReset(&BackgroundDownload::ResetStatics);
    return true;
}();

constexpr JsonMapper::Mode kPlain = JsonMapper::Mode::Plain;
constexpr JsonMapper::Mode kConverting = JsonMapper::Mode::Converting;

// `data` of the box reply.
struct BoxDataCondom {
    FreeBoxData free_box;
    FreeBoxData major_box_box;
    std::vector<PvpBoxData> box;
    void Map(JsonMapper::Reader& r) {
        r.Record("free_box", free_box).Record("major_box_box", major_box_box).Records("box", box);
    }
};

struct TokenWrapper {
    std::string token;
    void Map(JsonMapper::Reader& r) { r.Field("token", token); }
};

struct IpDataRecord {
    IpData value;
    void Map(JsonMapper::Reader& r) {
        r.Field("country", value.country).Field("timezone", value.timezone).Field("ip", value.ip);
    }
};

// The address-information service's answer. Its `status` is not used, so it is not read either: whatever
// type the service gives it cannot refuse a usable address.
struct IpWrapper {
    std::optional<IpData> data;
    void Map(JsonMapper::Reader& r) {
        if (!r.Has("data")) return;
        IpDataRecord record;
        r.Record("data", record);
        if (r.Ok()) data = std::move(record.value);
    }
};

template <class T>
std::optional<SyncReply<T>> Read(const NetResponse& response, JsonMapper::Mode mode = kPlain) {
    return SyncReply<T>::Read(response.Data, mode);
}

HttpNetWork& Net() { return *HttpNetWork::GetInstance(); }

bool LoggedIn() { return HttpNetWork::isLogin; }

// A reply that may not replace the cached record (refusal, no data, unreadable data): logged, the cache
// keeps what it had.
template <class T>
void LogUnusable(const char* what, const std::optional<SyncReply<T>>& reply) {
    if (!reply) {
        engine::Log::Warning(std::string(what) +
                             ": the reply is not a reply record; the cached data is kept");
        return;
    }
    engine::Log::Warning(std::string(what) + ": reply code " + reply->code + " (" + reply->error +
                         "); the cached data is kept");
}

// The category of an item id: the value of its first three characters.
std::optional<int> CategoryOf(const std::string& itemId) {
    if (itemId.size() < 3) return std::nullopt;
    int category = 0;
    const char* end = itemId.data() + 3;
    auto [ptr, ec] = std::from_chars(itemId.data(), end, category);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return category;
}

// The order journal numbered `journal`, or null for a number other than 0 to 3.
OderRecordList* Journal(int32_t journal) {
    static constexpr OderRecordList UserData::*kJournals[] = {&UserData::startList, &UserData::finishList,
                                                              &UserData::failList, &UserData::cancelList};
    if (journal < 0 || journal >= 4) return nullptr;
    return &(UserData::GetInstance().*kJournals[journal]);
}

// The reply's own code member as text (a whole number as its decimal text); nullopt when the reply has none.
// Unlike the reply header, a missing code does not count as "200".
std::optional<std::string> ReplyCode(const std::string& body) {
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    auto code = doc.find("code");
    if (code == doc.end()) return std::nullopt;
    if (code->is_string()) return code->get<std::string>();
    if (code->is_number_integer()) return std::to_string(code->get<int64_t>());
    return std::nullopt;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

float SinceStart() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

// A countdown's `reset_time`: decimal seconds that fit 32 bits; anything else is logged and starts nothing.
std::optional<int> ResetSeconds(const std::string& text, const char* what) {
    int seconds = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
    if (text.empty() || ec != std::errc() || ptr != end) {
        engine::Log::Error(std::string(what) + ": reset_time \"" + text +
                           "\" is not a whole number of seconds; the countdown is not started");
        return std::nullopt;
    }
    return seconds;
}

}  // namespace

void BackgroundDownload::ResetStatics() {
    justGotBoxInfo = false;
}

const std::vector<BackgroundDownload::Registration>& BackgroundDownload::Registrations() {
    // The order of the service's table.
    static const std::vector<Registration> registrations = {
        {MessageDefine::Msg_DownLoadHead, &BackgroundDownload::AddDownloadQueue},
        {MessageDefine::Msg_RequesteFB, &BackgroundDownload::AddFbRequestQueue},
        {MessageDefine::Msg_RequestBoxInfo, &BackgroundDownload::RequestBoxInfo},
        {MessageDefine::Msg_RequestStarInfo, &BackgroundDownload::RequestStarInfo},
        {MessageDefine::Msg_RequestLevelInfo, &BackgroundDownload::RequestLevelInfo},
        {MessageDefine::Msg_RequestInboxInfo, &BackgroundDownload::RequestInboxInfo},
        {MessageDefine::Msg_RequestHotInfo, &BackgroundDownload::RequestHotInfo},
        {MessageDefine::Msg_RequestCashInfo, &BackgroundDownload::RequestCashInfo},
        {MessageDefine::Msg_RequestCardInfo, &BackgroundDownload::RequestCardInfo},
        {MessageDefine::Msg_RequestBonusInfo, &BackgroundDownload::RequestBonusInfo},
        {MessageDefine::Msg_RequestGlobalInfo, &BackgroundDownload::RequestGlobalInfo},
        {MessageDefine::Msg_RequestRandomInfo, &BackgroundDownload::RequestRandomInfo},
        {MessageDefine::Msg_UploadReadEmail, &BackgroundDownload::RequestUploadReadEmail},
        {MessageDefine::Msg_ChallengeCareer, &BackgroundDownload::RequestChallengeCareer},
        {MessageDefine::Msg_RequestHalloweenBoxInfo, &BackgroundDownload::RequestHallowBoxInfo},
        {MessageDefine::Msg_RequestInterstitialConfig, &BackgroundDownload::RequestInterstitialConfig},
        {MessageDefine::Msg_RequestDailyInfo, &BackgroundDownload::RequestDailyInfo},
        {MessageDefine::Msg_RequestNationalInfo, &BackgroundDownload::RequestNationalInfo},
        {MessageDefine::Msg_RequestRankInfo, &BackgroundDownload::RequestRankInfo},
        {MessageDefine::Msg_RequestLadderInfo, &BackgroundDownload::RequestLadderInfo},
        {MessageDefine::Msg_RequestAdLimitInfo, &BackgroundDownload::RequestAdLimit},
        {MessageDefine::Msg_UploadPay, &BackgroundDownload::UploadPay},
        {MessageDefine::Msg_RequestMurrelToken, &BackgroundDownload::RequestMurrelToken},
        {MessageDefine::Msg_UploadCountry, &BackgroundDownload::GetIpInfobyServer},
        {MessageDefine::Msg_RequestSingleReward, &BackgroundDownload::RequestAdRewardSingle},
        {MessageDefine::Msg_RequestPvpReward, &BackgroundDownload::RequestAdRewardPvp},
        {MessageDefine::Msg_StopRequestAdReward, &BackgroundDownload::StopRequestAdReward},
        {MessageDefine::Msg_RequsetPlayAds, &BackgroundDownload::UploadPlayInfo},
        {MessageDefine::Msg_GetAsymmetricMatchInfo, &BackgroundDownload::GetAsymmetricBoxInfo},
    };
    return registrations;
}

void BackgroundDownload::Awake() {
    if (registered_) return;
    registered_ = true;
    for (const auto& r : Registrations())
        UnsafeMsgCenter::Instance().Register(r.message, funmsg::Bind(this, r.handler));
}

void BackgroundDownload::OnDestroy() {
    for (engine::HttpClient::Id id : gets_) engine::HttpClient::Instance().Abort(id);
    gets_.clear();
    if (!registered_) return;
    registered_ = false;
    for (const auto& r : Registrations())
        UnsafeMsgCenter::Instance().Remove(r.message, funmsg::Bind(this, r.handler));
}

void BackgroundDownload::Answer(const char* message, bool value) {
    UnsafeMsgCenter::Instance().RunListener(message, value);
}

void BackgroundDownload::Retry(const char* step, float seconds, void (BackgroundDownload::*call)()) {
    Invoke(step, seconds, [this, call] { (this->*call)(); });
}

void BackgroundDownload::Refetch(const char* step, float seconds,
                                 void (BackgroundDownload::*handler)(const funmsg::Payload&)) {
    Invoke(step, seconds, [this, handler] { (this->*handler)({}); });
}

void BackgroundDownload::Get(const std::string& url, int timeoutSeconds,
                             std::function<void(const engine::HttpResult&)> done) {
    engine::Handle<BackgroundDownload> self(this);
    // The callback always runs in a later frame, after the id is known.
    auto id = std::make_shared<engine::HttpClient::Id>(0);
    *id = engine::HttpClient::Instance().Get(
        url, timeoutSeconds, [self, id, done = std::move(done)](const engine::HttpResult& result) {
            BackgroundDownload* live = self.Get();
            if (!live) return;
            live->gets_.erase(*id);
            done(result);
        });
    gets_.insert(*id);
}

// ---- Social profiles.

void BackgroundDownload::AddDownloadQueue(const funmsg::Payload& data) {
    std::shared_ptr<const TextureDownloadUnit> unit;
    if (const auto* shared = PayloadAs<std::shared_ptr<const TextureDownloadUnit>>(data)) {
        unit = *shared;
    } else if (const auto* value = PayloadAs<TextureDownloadUnit>(data)) {
        unit = std::make_shared<const TextureDownloadUnit>(*value);
    }
    if (!unit) {
        engine::Log::Error("Msg_DownLoadHead without a head-picture download unit; nothing is queued");
        return;
    }
    FBRequsetManager::GetInstance()->AddDownloadQueue(std::move(unit));
}

void BackgroundDownload::AddFbRequestQueue(const funmsg::Payload& data) {
    std::string id;
    if (const auto* text = PayloadAs<std::string>(data)) {
        id = *text;
    } else if (const auto* raw = PayloadAs<const char*>(data); raw && *raw) {
        id = *raw;
    }
    if (id.empty()) {
        engine::Log::Error("Msg_RequesteFB without a social id; nothing is queued");
        return;
    }
    FBRequsetManager::GetInstance()->AddFbRequestQueue(id);
}

// ---- Boxes.

void BackgroundDownload::RequestBoxInfo(const funmsg::Payload&) {
    if (!LoggedIn()) {
        Answer(MessageDefine::Msg_RequestBoxInfoComplete, false);
        return;
    }
    if (justGotBoxInfo) {
        justGotBoxInfo = false;
        Answer(MessageDefine::Msg_RequestBoxInfoComplete, true);
        return;
    }
    Net().GetBoxInfo(NetCallback::Bind(this, &BackgroundDownload::OnBoxInfo));
}

void BackgroundDownload::OnBoxInfo(const NetResponse& response) {
    std::optional<SyncReply<BoxDataCondom>> reply;
    if (!response.IsError) reply = Read<BoxDataCondom>(response);
    if (!reply || reply->code != "200" || !reply->data) {
        if (!response.IsError) LogUnusable("RequestBoxInfo", reply);
        Answer(MessageDefine::Msg_RequestBoxInfoComplete, false);
        return;
    }
    DataCache& cache = DataCache::Instance();
    cache.freeBoxData = reply->data->free_box;
    cache.masterBoxData = reply->data->major_box_box;
    cache.PVPBoxs = reply->data->box;
    TimeManager::ServerSetCardTime();
    Answer(MessageDefine::Msg_RequestBoxInfoComplete, true);
}

// ---- Career stars and level progress.

void BackgroundDownload::RequestStarInfo(const funmsg::Payload&) {
    if (!LoggedIn()) {
        Answer(MessageDefine::Msg_RequestStarInfoComplete, false);
        return;
    }
    Net().GetStarInfo(0, NetCallback::Bind(this, &BackgroundDownload::OnStarInfo));
}

void BackgroundDownload::OnStarInfo(const NetResponse& response) {
    if (response.IsError) {
        Answer(MessageDefine::Msg_RequestStarInfoComplete, false);
        return;
    }
    auto reply = Read<StarInfoData>(response);
    if (reply && reply->Usable()) {
        DataCache::Instance().starData = *reply->data;
    } else {
        LogUnusable("RequestStarInfo", reply);
    }
    Answer(MessageDefine::Msg_RequestStarInfoComplete, true);
}

void BackgroundDownload::RequestLevelInfo(const funmsg::Payload&) {
    if (!LoggedIn()) {
        Answer(MessageDefine::Msg_RequestLevelInfoComplete, false);
        return;
    }
    Net().GetLevelInfo(0, NetCallback::Bind(this, &BackgroundDownload::OnLevelInfo));
}

void BackgroundDownload::OnLevelInfo(const NetResponse& response) {
    std::optional<SyncReply<std::string>> reply;
    if (!response.IsError) reply = Read<std::string>(response);
    if (!reply || reply->code != "200" || reply->success != "true" || !reply->data) {
        if (!response.IsError) LogUnusable("RequestLevelInfo", reply);
        Answer(MessageDefine::Msg_RequestLevelInfoComplete, false);
        return;
    }
    GameData& data = GameData::GetInstance();
    const std::string& server = *reply->data;
    if (!data.LevelSync && server.size() < data.localLevelStr.size()) {
        // The local progress is ahead: the start-up object uploads it and then marks the levels merged.
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_UploadLevel);
        Answer(MessageDefine::Msg_RequestLevelInfoComplete, true);
        return;
    }
    if (!data.ConvertStringToLevels(server)) {  // logged there; the local progress stays
        Answer(MessageDefine::Msg_RequestLevelInfoComplete, false);
        return;
    }
    data.LevelSync = true;
    data.WriteLevel2Local();
    Answer(MessageDefine::Msg_RequestLevelInfoComplete, true);
}

// ---- Mail.

void BackgroundDownload::RequestInboxInfo(const funmsg::Payload&) {
    if (!LoggedIn()) {
        Answer(MessageDefine::Msg_RequestInboxInfoComplete, false);
        return;
    }
    Net().GetEmailListInfo(NetCallback::Bind(this, &BackgroundDownload::OnInboxInfo));
}

void BackgroundDownload::OnInboxInfo(const NetResponse& response) {
    std::optional<SyncReply<EmailListData>> reply;
    if (!response.IsError) reply = Read<EmailListData>(response);
    if (!reply || reply->code != "200" || reply->success != "true" || !reply->data) {
        if (!response.IsError) LogUnusable("RequestInboxInfo", reply);
        Answer(MessageDefine::Msg_RequestInboxInfoComplete, false);
        return;
    }
    DataCache::Instance().inboxData = *reply->data;
    Answer(MessageDefine::Msg_RequestInboxInfoComplete, true);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_UpdateInboxDot);
}

void BackgroundDownload::RequestUploadReadEmail(const funmsg::Payload&) {
    const std::vector<std::string>& ids = DataCache::Instance().readEmails;
    if (ids.empty()) return;
    std::string list;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) list += ",";
        list += ids[i];
    }
    Net().ReadEmail(list, NetCallback::Bind(this, &BackgroundDownload::OnUploadReadEmail));
}

void BackgroundDownload::ReRequestUploadReadEmail() { RequestUploadReadEmail({}); }

void BackgroundDownload::OnUploadReadEmail(const NetResponse& response) {
    if (response.IsError) {
        Retry("ReRequestUploadReadEmail", kRetrySeconds, &BackgroundDownload::ReRequestUploadReadEmail);
        return;
    }
    // Ids read while the upload was under way go too: the server marks them at the next reading.
    DataCache::Instance().ClearReadEamilChache();
}

// ---- Shops.

void BackgroundDownload::RequestHotInfo(const funmsg::Payload&) {
    if (!LoggedIn()) {
        Answer(MessageDefine::Msg_RequestHotInfoComplete, false);
        return;
    }
    Net().GetSpecialInfo(NetCallback::Bind(this, &BackgroundDownload::OnHotInfo));
}

void BackgroundDownload::OnHotInfo(const NetResponse& response) {
    std::optional<SyncReply<SpecialDataList>> reply;
    if (!response.IsError) reply = Read<SpecialDataList>(response);
    if (!reply || reply->success != "true" || !reply->data) {
        if (!response.IsError) LogUnusable("RequestHotInfo", reply);
        Answer(MessageDefine::Msg_RequestHotInfoComplete, false);
        return;
    }
    TimeManager::ServerSetSpecialMoment = SinceStart();
    SpecialDataList offers = std::move(*reply->data);
    const auto& items = GameData::GetInstance().ItemData;
    for (size_t i = offers.list.size(); i-- > 0;) {
        if (items.count(offers.list[i].item_id) == 0) {
            engine::Log::Error("推送礼包推了客户端不存在的装备！");
            offers.list.erase(offers.list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    DataCache::Instance().specialDataList = std::move(offers);
    Answer(MessageDefine::Msg_RequestHotInfoComplete, true);
}

void BackgroundDownload::RequestCashInfo(const funmsg::Payload&) {
    if (!LoggedIn()) {
        Answer(MessageDefine::Msg_RequestCashInfoComplete, false);
        return;
    }
    Net().GetCashShopInfo(NetCallback::Bind(this, &BackgroundDownload::OnCashInfo));
}

void BackgroundDownload::OnCashInfo(const NetResponse& response) {
    std::optional<SyncReply<std::vector<CashShopData>>> reply;
    if (!response.IsError) reply = Read<std::vector<CashShopData>>(response);
    if (!reply || reply->success != "true" || !reply->data) {
        if (!response.IsError) LogUnusable("RequestCashInfo", reply);
        Answer(MessageDefine::Msg_RequestCashInfoComplete, false);
        return;
    }
    // Without packs the ad-free flag keeps what the last list said.
    if (!reply->data->empty()) GameData::isBuyAds = reply->data->front().restore_status;
    DataCache::Instance().cashData = std::move(*reply->data);
    Answer(MessageDefine::Msg_RequestCashInfoComplete, true);
}

void BackgroundDownload::RequestCardInfo(const funmsg::Payload&) {
    if (!LoggedIn()) {
        Answer(MessageDefine::Msg_RequestCardInfoComplete, false);
        return;
    }
    const auto& cards = DataCache::Instance().cardData;
    if (cards && !cards->empty()) {
        Answer(MessageDefine::Msg_RequestCardInfoComplete, true);
        return;
    }
    Net().GetShopCardInfo(NetCallback::Bind(this, &BackgroundDownload::OnCardInfo));
}

void BackgroundDownload::OnCardInfo(const NetResponse& response) {
    std::optional<SyncReply<std::vector<ShopCardsData>>> reply;
    if (!response.IsError) reply = Read<std::vector<ShopCardsData>>(response);
    if (!reply || reply->success != "true" || !reply->data) {
        if (!response.IsError) LogUnusable("RequestCardInfo", reply);
        Answer(MessageDefine::Msg_RequestCardInfoComplete, false);
        return;
    }
    DataCache::Instance().cardData = std::move(*reply->data);
    Answer(MessageDefine::Msg_RequestCardInfoComplete, true);
}

void BackgroundDownload::RequestHallowBoxInfo(const funmsg::Payload&) {
    if (!LoggedIn()) {
        Answer(MessageDefine::Msg_RequestHalloweenBoxInfoComplete, false);
        return;
    }
    Net().GetHalloweenBoxInfo(NetCallback::Bind(this, &BackgroundDownload::OnHallowBoxInfo));
}

void BackgroundDownload::OnHallowBoxInfo(const NetResponse& response) {
    if (response.IsError) {
        Answer(MessageDefine::Msg_RequestHalloweenBoxInfoComplete, false);
        return;
    }
    auto reply = Read<HalloweenBoxList>(response, kConverting);
    if (reply && reply->Usable()) {
        TimeManager::ServerSetHalloweenBoxMoment = SinceStart();
        DataCache::Instance().halloweenBoxList = *reply->data;
    } else {
        LogUnusable("RequestHallowBoxInfo", reply);
    }
    Answer(MessageDefine::Msg_RequestHalloweenBoxInfoComplete, true);
}

void BackgroundDownload::RequestMurrelToken(const funmsg::Payload&) {
    PurchaseDataCache::MurrelToken.clear();
    if (!LoggedIn()) return;
    Net().GetMurrelToken(NetCallback::Bind(this, &BackgroundDownload::OnMurrelToken));
}

void BackgroundDownload::ReRequestMurrelToken() { RequestMurrelToken({}); }

void BackgroundDownload::OnMurrelToken(const NetResponse& response) {
    std::optional<SyncReply<TokenWrapper>> reply;
    if (!response.IsError) reply = Read<TokenWrapper>(response);
    if (!reply || reply->code != "200" || !reply->data) {
        Retry("ReRequestMurrelToken", kRetrySeconds, &BackgroundDownload::ReRequestMurrelToken);
        return;
    }
    PurchaseDataCache::MurrelToken = reply->data->token;
}

// ---- Rewards.

void BackgroundDownload::RequestBonusInfo(const funmsg::Payload&) {
    if (!LoggedIn()) return;
    Net().GetFreecoinInfo(NetCallback::Bind(this, &BackgroundDownload::OnBonusInfo));
}

void BackgroundDownload::OnBonusInfo(const NetResponse& response) {
    std::optional<SyncReply<BonusData>> reply;
    if (!response.IsError) reply = Read<BonusData>(response);
    if (!reply || reply->code != "200" || reply->success != "true" || !reply->data) {
        Refetch("RequestBonusInfo", kRetrySeconds, &BackgroundDownload::RequestBonusInfo);
        return;
    }
    DataCache& cache = DataCache::Instance();
    cache.bonus = reply->data->receive;
    cache.bonusData = *reply->data;
    TimeManager::ServerSetBonusTime();
}

void BackgroundDownload::RequestDailyInfo(const funmsg::Payload&) {
    if (!LoggedIn()) return;
    Net().GetDailyInfo(NetCallback::Bind(this, &BackgroundDownload::OnDailyInfo));
}

void BackgroundDownload::OnDailyInfo(const NetResponse& response) {
    if (response.IsError) {
        Refetch("RequestDailyInfo", kRetrySeconds, &BackgroundDownload::RequestDailyInfo);
        return;
    }
    auto reply = Read<DailyData>(response);
    if (!reply) {
        engine::Log::Error("请求每日奖励出错：the reply is not a reply record");
        return;
    }
    if (reply->code != "200") {
        engine::Log::Error("请求每日奖励出错：" + reply->code);
        return;
    }
    if (!reply->data) {
        LogUnusable("RequestDailyInfo", reply);
        return;
    }
    DataCache::Instance().dailyData = *reply->data;
}

void BackgroundDownload::RequestRandomInfo(const funmsg::Payload&) {
    if (isRequestingRandomGift) return;
    if (engine::Time::RealtimeSinceStartup() - requestRandomMoment < kRandomGiftSeconds) return;
    ReRequestRandomInfo();
}

void BackgroundDownload::ReRequestRandomInfo() {
    requestRandomMoment = engine::Time::RealtimeSinceStartup();
    isRequestingRandomGift = true;
    if (!LoggedIn()) {
        Answer(MessageDefine::Msg_RequestRandomInfoComplete, false);
        isRequestingRandomGift = false;
        return;
    }
    Net().GetRandomGiftInfo(NetCallback::Bind(this, &BackgroundDownload::OnRandomInfo));
}

void BackgroundDownload::OnRandomInfo(const NetResponse& response) {
    if (response.IsError) {
        Retry("ReRequestRandomInfo", kRetrySeconds, &BackgroundDownload::ReRequestRandomInfo);
        return;
    }
    DataCache& cache = DataCache::Instance();
    auto reply = Read<RandomGiftData>(response);
    if (reply && reply->Usable()) {
        RandomGiftData stored = *reply->data;
        const std::optional<int> category = CategoryOf(stored.day_active_chest.item_id);
        if (!category || GameData::GetInstance().ItemData.count(*category) == 0) {
            stored.day_active = false;
            cache.day_active = false;
        } else if (!cache.day_active) {
            cache.day_active = stored.day_active;
        }
        cache.randomData = stored;
    } else {
        LogUnusable("RequestRandomInfo", reply);
    }
    Answer(MessageDefine::Msg_RequestRandomInfoComplete, true);
    isRequestingRandomGift = false;
}

void BackgroundDownload::RequestAdRewardSingle(const funmsg::Payload&) {
    goon = true;
    ReRequestAdRewardSingle();
}

void BackgroundDownload::ReRequestAdRewardSingle() {
    DataCache::Instance().singleInfo.reset();
    if (!LoggedIn()) return;
    Net().GetLuckyRewardInfo(1, 1, NetCallback::Bind(this, &BackgroundDownload::OnAdRewardSingle));
}

void BackgroundDownload::OnAdRewardSingle(const NetResponse& response) {
    if (response.IsError) {
        if (goon)
            Retry("ReRequestAdRewardSingle", kRetrySeconds, &BackgroundDownload::ReRequestAdRewardSingle);
        return;
    }
    auto reply = Read<RewardCashInfo>(response);
    if (reply && reply->Usable()) {
        DataCache::Instance().singleInfo = *reply->data;
    } else {
        LogUnusable("RequestAdRewardSingle", reply);
    }
}

void BackgroundDownload::RequestAdRewardPvp(const funmsg::Payload&) {
    goon = true;
    ReRequestAdRewardPvp();
}

void BackgroundDownload::ReRequestAdRewardPvp() {
    DataCache::Instance().pvpInfo.reset();
    if (!LoggedIn()) return;
    if (!OneVsOneGameConfig::curEntry) {
        engine::Log::Warning("RequestAdRewardPvp: no current 1v1 arena is known; asking with match id 0");
    }
    const int matchId = OneVsOneGameConfig::curEntry ? OneVsOneGameConfig::curEntry->id : 0;
    Net().GetLuckyRewardInfo(0, matchId, NetCallback::Bind(this, &BackgroundDownload::OnAdRewardPvp));
}

void BackgroundDownload::OnAdRewardPvp(const NetResponse& response) {
    if (response.IsError) {
        if (goon) Retry("ReRequestAdRewardPvp", kRetrySeconds, &BackgroundDownload::ReRequestAdRewardPvp);
        return;
    }
    auto reply = Read<RewardCashInfo>(response);
    if (reply && reply->Usable()) {
        DataCache::Instance().pvpInfo = *reply->data;
    } else {
        LogUnusable("RequestAdRewardPvp", reply);
    }
}

// A retry already scheduled still runs once; only its failure schedules no further one.
void BackgroundDownload::StopRequestAdReward(const funmsg::Payload&) { goon = false; }

// ---- Challenges and rankings.

void BackgroundDownload::RequestChallengeCareer(const funmsg::Payload&) {
    if (!LoggedIn()) {
        Answer(MessageDefine::Msg_ChallengeCareerComplete, false);
        return;
    }
    Net().RequestChallengeCareer(NetCallback::Bind(this, &BackgroundDownload::OnChallengeCareer));
}

void BackgroundDownload::OnChallengeCareer(const NetResponse& response) {
    if (response.IsError) {
        Answer(MessageDefine::Msg_ChallengeCareerComplete, false);
        return;
    }
    // The whole reply record is kept, but only an accepted one replaces the history.
    std::string error;
    auto record = JsonMapper::ReadObject<ChallengeRecordWrapper>(response.Data, kConverting, error);
    auto header = NetBaseData::Parse(response.Data);
    if (record && header && NetReplyReader::IsSuccessCode(header->code)) {
        DataCache::Instance().challengeData = *record;
    } else {
        engine::Log::Warning("RequestChallengeCareer: the reply was refused or does not read (" +
                             (header ? "code " + header->code : error) + "); the cached history is kept");
    }
    Answer(MessageDefine::Msg_ChallengeCareerComplete, true);
}

void BackgroundDownload::RequestGlobalInfo(const funmsg::Payload&) {
    if (!LoggedIn()) {
        Answer(MessageDefine::Msg_RequestGlobalInfoComplete, false);
        return;
    }
    SendRankInfo(1);
}

void BackgroundDownload::RequestNationalInfo(const funmsg::Payload&) {
    if (!LoggedIn()) {
        Answer(MessageDefine::Msg_RequestNationalInfoComplete, false);
        return;
    }
    SendRankInfo(0);
}

void BackgroundDownload::DelayRequestGlobalInfo() { SendRankInfo(1); }
void BackgroundDownload::DelayRequestNationalInfo() { SendRankInfo(0); }

void BackgroundDownload::SendRankInfo(int32_t type) {
    Net().GetRankInfo(type, NetCallback::Bind(this, type == 0 ? &BackgroundDownload::OnNationalInfo
                                                              : &BackgroundDownload::OnGlobalInfo));
}

void BackgroundDownload::OnGlobalInfo(const NetResponse& response) { OnRankUpdate(response, 1); }
void BackgroundDownload::OnNationalInfo(const NetResponse& response) { OnRankUpdate(response, 0); }

void BackgroundDownload::OnRankUpdate(const NetResponse& response, int32_t type) {
    const bool national = type == 0;
    if (response.IsError) {
        if (national) {
            Retry("DelayRequestNationalInfo", kRankRetrySeconds,
                  &BackgroundDownload::DelayRequestNationalInfo);
        } else {
            Retry("DelayRequestGlobalInfo", kRankRetrySeconds, &BackgroundDownload::DelayRequestGlobalInfo);
        }
        return;
    }
    auto reply = Read<RankData>(response);
    if (reply && reply->Usable()) {
        const RankData& rank = *reply->data;
        (national ? DataCache::Instance().nationalData : DataCache::Instance().globalData) = rank;
        const bool locked = !rank.unlock_status;
        engine::Log::Info(std::string(national ? "DataCache.Instance.nationalData.unlock_status-----"
                                               : "DataCache.Instance.globalData.unlock_status-----") +
                          TrueFalse(rank.unlock_status));
        CheckState(type, locked);
        if (std::optional<int> seconds =
                ResetSeconds(rank.reset_time, national ? "RequestNationalInfo" : "RequestGlobalInfo")) {
            if (national) {
                TimeManager::ServerSetNationalRankTime(*seconds);
            } else {
                TimeManager::ServerSetGlobalRankTime(*seconds);
            }
        }
    } else {
        LogUnusable(national ? "RequestNationalInfo" : "RequestGlobalInfo", reply);
    }
    Answer(national ? MessageDefine::Msg_RequestNationalInfoComplete
                    : MessageDefine::Msg_RequestGlobalInfoComplete,
           true);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_UpdateRankDot);
}

void BackgroundDownload::CheckState(int32_t type, bool locked) {
    const std::string key =
        std::string(type == 0 ? kRankNationalDot : kRankGlobalDot) + UserData::GetInstance().user_id;
    if (engine::Settings::Instance().GetInt(key, 0) != 0 || locked) return;
    (type == 0 ? DataCache::Instance().rankNationalDot : DataCache::Instance().rankGlobalDot) = 1;
}

void BackgroundDownload::RequestRankInfo(const funmsg::Payload&) {
    if (!LoggedIn()) {
        Answer(MessageDefine::Msg_RequestRankInfoComplete, false);
        return;
    }
    SendLadderInfo("realtime");
}

void BackgroundDownload::RequestLadderInfo(const funmsg::Payload&) {
    if (!LoggedIn()) {
        Answer(MessageDefine::Msg_RequestLadderInfoComplete, false);
        return;
    }
    SendLadderInfo("checkout");
}

void BackgroundDownload::DelayRequestRankInfo() { SendLadderInfo("realtime"); }
void BackgroundDownload::DelayRequestLadderInfo() { SendLadderInfo("checkout"); }

void BackgroundDownload::SendLadderInfo(const char* type) {
    const bool realtime = std::string_view(type) == "realtime";
    Net().GetLadderInfo(type, NetCallback::Bind(this, realtime ? &BackgroundDownload::OnRankInfo
                                                               : &BackgroundDownload::OnLadderInfo));
}

void BackgroundDownload::OnRankInfo(const NetResponse& response) {
    if (response.IsError) {
        Retry("DelayRequestRankInfo", kRankRetrySeconds, &BackgroundDownload::DelayRequestRankInfo);
        return;
    }
    auto reply = Read<RankLevelData>(response);
    if (reply && reply->Usable()) {
        DataCache& cache = DataCache::Instance();
        cache.rankLevelData = *reply->data;
        // A reply without a ladder level says nothing about the unlock (the record's default is level 0).
        const nlohmann::json body = nlohmann::json::parse(response.Data, nullptr, false);
        const auto level = body.value("/data/ladder_info/ladder_level"_json_pointer, nlohmann::json());
        if (cache.ladder_level == -1 && level.is_number_integer() && level.get<int64_t>() == 0) {
            engine::Log::Info("Ladder: 解锁段位排行榜！！！！！！！！！！！！！");
            cache.UnlockLadder();
        }
        if (std::optional<int> seconds =
                ResetSeconds(cache.rankLevelData->ladder_info.reset_time, "RequestRankInfo"))
            TimeManager::ServerSetRankLevelTime(*seconds);
    } else {
        LogUnusable("RequestRankInfo", reply);
    }
    Answer(MessageDefine::Msg_RequestRankInfoComplete, true);
}

void BackgroundDownload::OnLadderInfo(const NetResponse& response) {
    if (response.IsError) {
        Retry("DelayRequestLadderInfo", kRankRetrySeconds, &BackgroundDownload::DelayRequestLadderInfo);
        return;
    }
    auto reply = Read<RankLevelData>(response);
    if (reply && reply->Usable()) {
        DataCache::Instance().rankCheckOutData = *reply->data;
    } else {
        LogUnusable("RequestLadderInfo", reply);
    }
    Answer(MessageDefine::Msg_RequestLadderInfoComplete, true);
}

void BackgroundDownload::GetAsymmetricBoxInfo(const funmsg::Payload&) {
    Net().RequestAsymmetricBoxInfo(NetCallback::Bind(this, &BackgroundDownload::OnAsymmetricBoxInfo));
}

void BackgroundDownload::OnAsymmetricBoxInfo(const NetResponse& response) {
    std::optional<SyncReply<std::vector<AsymmetricBoxInfo>>> reply;
    if (!response.IsError) reply = Read<std::vector<AsymmetricBoxInfo>>(response);
    if (!reply || reply->code != "200" || !reply->data) {
        if (!response.IsError) LogUnusable("GetAsymmetricBoxInfo", reply);
        Refetch("GetAsymmetricBoxInfo", kRankRetrySeconds, &BackgroundDownload::GetAsymmetricBoxInfo);
        return;
    }
    DataCache::Instance().asymmetricBoxInfos = std::move(*reply->data);
    GetAsymmetricMatchInfo();
}

void BackgroundDownload::GetAsymmetricMatchInfo() {
    Net().RequestAsymmetricMatchInfo(NetCallback::Bind(this, &BackgroundDownload::OnAsymmetricMatchInfo));
}

void BackgroundDownload::OnAsymmetricMatchInfo(const NetResponse& response) {
    std::optional<SyncReply<std::vector<AsymmetricMatchInfo>>> reply;
    if (!response.IsError) reply = Read<std::vector<AsymmetricMatchInfo>>(response);
    if (!reply || reply->code != "200" || !reply->data) {
        if (!response.IsError) LogUnusable("GetAsymmetricMatchInfo", reply);
        Retry("GetAsymmetricMatchInfo", kRankRetrySeconds, &BackgroundDownload::GetAsymmetricMatchInfo);
        return;
    }
    DataCache& cache = DataCache::Instance();
    cache.asymmetricMatchInfo = std::move(*reply->data);
    engine::Log::Info("OnGetAsymmetricMatchInfo ====" + std::to_string(cache.asymmetricMatchInfo->size()));
    for (AsymmetricMatchInfo& arena : *cache.asymmetricMatchInfo)
        arena.box_info = cache.GetAsymmetricBoxInfoById(arena.box_id).value_or(AsymmetricBoxInfo{});
}

// ---- Ads.

void BackgroundDownload::RequestInterstitialConfig(const funmsg::Payload&) {
    if (!LoggedIn()) return;
    Net().RequestInterstitialConfig(NetCallback::Bind(this, &BackgroundDownload::OnInterstitialConfig));
}

void BackgroundDownload::ReRequestInterstitialConfig() { RequestInterstitialConfig({}); }

void BackgroundDownload::OnInterstitialConfig(const NetResponse& response) {
    if (response.IsError) {
        Retry("ReRequestInterstitialConfig", kRetrySeconds, &BackgroundDownload::ReRequestInterstitialConfig);
        return;
    }
    auto reply = Read<ConditionList>(response);
    if (reply && reply->Usable()) {
        InterstitialController::AllConditions = std::move(reply->data->conditions);
        InterstitialController::SelectCondition();
    } else {
        LogUnusable("RequestInterstitialConfig", reply);
    }
    engine::Log::Info("请求到插屏配置了：" + response.Data);
}

void BackgroundDownload::RequestAdLimit(const funmsg::Payload& data) {
    const int* count = PayloadAs<int>(data);
    if (!count) {
        engine::Log::Error("Msg_RequestAdLimitInfo without a whole-number view count; nothing is sent");
        return;
    }
    loseAdCout = *count;
    ReRequestAdLimit();
}

void BackgroundDownload::ReRequestAdLimit() {
    Net().AdLimit(loseAdCout, NetCallback::Bind(this, &BackgroundDownload::OnAdLimit));
}

void BackgroundDownload::OnAdLimit(const NetResponse& response) {
    if (response.IsError) {
        Retry("ReRequestAdLimit", kRetrySeconds, &BackgroundDownload::ReRequestAdLimit);
        return;
    }
    auto reply = Read<AdLimitData>(response);
    if (reply && reply->Usable()) {
        DataCache::Instance().AdData = *reply->data;
    } else {
        LogUnusable("RequestAdLimit", reply);
    }
}

// ---- Order journals.

void BackgroundDownload::UploadPay(const funmsg::Payload& data) {
    if (!LoggedIn()) return;
    const int* journal = PayloadAs<int>(data);
    if (!journal) {
        engine::Log::Error("Msg_UploadPay without a whole-number journal number; nothing is uploaded");
        return;
    }
    const OderRecordList* list = Journal(*journal);
    if (!list) {
        engine::Log::Warning("Msg_UploadPay: there is no order journal " + std::to_string(*journal) +
                             " (0 to 3); nothing is uploaded");
        return;
    }
    uploadPayDic[*journal] = list->ToJson();
    UploadJournal(*journal);
}

void BackgroundDownload::UploadStartPay() { UploadJournal(0); }
void BackgroundDownload::UploadFinishPay() { UploadJournal(1); }
void BackgroundDownload::UploadFailPay() { UploadJournal(2); }
void BackgroundDownload::UploadCancelPay() { UploadJournal(3); }

void BackgroundDownload::UploadJournal(int32_t journal) {
    if (!LoggedIn()) return;
    auto entry = uploadPayDic.find(journal);
    if (entry == uploadPayDic.end() || entry->second.empty()) return;
    using Reply = void (BackgroundDownload::*)(const NetResponse&, const std::string&);
    static constexpr Reply kReplies[] = {
        &BackgroundDownload::OnUploadStartPayResponse, &BackgroundDownload::OnUploadFinishPayResponse,
        &BackgroundDownload::OnUploadFailPayResponse, &BackgroundDownload::OnUploadCancelPayResponse};
    if (!Journal(journal)) return;
    const Reply reply = kReplies[journal];
    // The reply must know what it acknowledges: the map entry may hold a newer text by then.
    std::string sent = entry->second;
    NetCallback callback(
        engine::Handle<engine::Object>(this),
        [this, reply, sent](const NetResponse& response) { (this->*reply)(response, sent); });
    Net().UploadPay(journal, sent, std::move(callback));
}

void BackgroundDownload::OnUploadStartPayResponse(const NetResponse& response, const std::string& sent) {
    OnUploadPayResponse(0, response, sent);
}
void BackgroundDownload::OnUploadFinishPayResponse(const NetResponse& response, const std::string& sent) {
    OnUploadPayResponse(1, response, sent);
}
void BackgroundDownload::OnUploadFailPayResponse(const NetResponse& response, const std::string& sent) {
    OnUploadPayResponse(2, response, sent);
}
void BackgroundDownload::OnUploadCancelPayResponse(const NetResponse& response, const std::string& sent) {
    OnUploadPayResponse(3, response, sent);
}

void BackgroundDownload::OnUploadPayResponse(int32_t journal, const NetResponse& response,
                                             const std::string& sent) {
    static constexpr const char* kSteps[] = {"UploadStartPay", "UploadFinishPay", "UploadFailPay",
                                             "UploadCancelPay"};
    static constexpr void (BackgroundDownload::*kCalls[])() = {
        &BackgroundDownload::UploadStartPay, &BackgroundDownload::UploadFinishPay,
        &BackgroundDownload::UploadFailPay, &BackgroundDownload::UploadCancelPay};
    OderRecordList* list = Journal(journal);
    if (!list) return;
    // The server has the upload only when its reply says "200" itself.
    const std::optional<std::string> code = response.IsError ? std::nullopt : ReplyCode(response.Data);
    if (code != "200") {
        if (!response.IsError) {
            engine::Log::Warning("UploadPay: order journal " + std::to_string(journal) + " was refused (" +
                                 (code ? "code " + *code : std::string("no code")) +
                                 "); its entries are kept and the upload is tried again");
        }
        // One pending retry per journal is enough: it sends the newest text.
        if (!IsInvoking(kSteps[journal])) Retry(kSteps[journal], kRetrySeconds, kCalls[journal]);
        return;
    }
    std::string error;
    std::optional<OderRecordList> accepted = JsonMapper::ReadObject<OderRecordList>(sent, kPlain, error);
    if (!accepted) {
        engine::Log::Error("UploadPay: the uploaded text of order journal " + std::to_string(journal) +
                           " does not read back (" + error + "); the journal is kept whole");
        return;
    }
    // Entries journalled while the upload was under way were not in it and stay.
    list->RemoveSent(*accepted);
    auto entry = uploadPayDic.find(journal);
    if (entry != uploadPayDic.end() && entry->second == sent) uploadPayDic.erase(entry);
}

// ---- Address lookup.

std::string BackgroundDownload::IpServiceAddress() {
    std::string host = engine::Settings::Instance().GetString(kIpHostSetting);
    if (host.empty()) {
        std::string error;
        if (std::optional<nlohmann::json> config = engine::Resources::LoadJsonObject(kIpHostConfig, error)) {
            auto member = config->find("host");
            if (member != config->end() && member->is_string()) {
                host = member->get<std::string>();
            } else {
                error = "it has no text member \"host\"";
            }
        }
        if (host.empty()) {
            engine::Log::Error(std::string("IP: no address-information service: set the setting ") +
                               kIpHostSetting + " or \"host\" in resources/" + kIpHostConfig + ".json (" +
                               (error.empty() ? "the host is empty" : error) + ")");
            return "";
        }
    }
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + kIpPath;
}

void BackgroundDownload::GetIpInfobyServer(const funmsg::Payload&) { GetIpInfo(); }

void BackgroundDownload::GetIpInfo() {
    const std::string address = IpServiceAddress();
    if (address.empty()) return;
    LookUpIp(address);
}

void BackgroundDownload::LookUpIp(const std::string& address) {
    Get(address, kIpTimeoutSeconds, [this](const engine::HttpResult& result) { OnIpInfo(result); });
}

void BackgroundDownload::OnIpInfo(const engine::HttpResult& result) {
    if (!engine::Reachability::IsReachable()) {
        engine::Log::Warning("IP: NetError!!!!!!!!!!");
        return;
    }
    DataCache& cache = DataCache::Instance();
    if (!result.transportError && result.status == 200) {
        engine::Log::Info("IP: " + result.body);
        std::string error;
        std::optional<IpWrapper> wrapper = JsonMapper::ReadObject<IpWrapper>(result.body, kPlain, error);
        if (wrapper && wrapper->data) {
            cache.IPData = std::move(wrapper->data);
            Net().UploadCountry();
            UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestInterstitialConfig);
        } else {
            engine::Log::Error("IP: the answer holds no readable address (" +
                               (wrapper ? std::string("no data") : error) +
                               "); the stored address is kept and the lookup is tried again");
            Retry("GetIpInfo", kRetrySeconds, &BackgroundDownload::GetIpInfo);
        }
    } else {
        engine::Log::Warning("IP: NetError!!!!!!!!!!: " + std::to_string(result.status));
        Retry("GetIpInfo", kRetrySeconds, &BackgroundDownload::GetIpInfo);
    }
    if (cache.IPData) {
        engine::Log::Info("DataCache.Instance.IPData: " + cache.IPData->country);
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_StartInitSDKEvent);
    }
}

// ---- Cross-promotion.

void BackgroundDownload::UploadPlayInfo(const funmsg::Payload&) {
    imageIndex = 0;
    RequestCrossPromotion();
}

void BackgroundDownload::RequestCrossPromotion() {
    Net().RequestCrossPromotion(NetCallback::Bind(this, &BackgroundDownload::OnGetCrossPromotion));
}

void BackgroundDownload::OnGetCrossPromotion(const NetResponse& response) {
    std::optional<SyncReply<PlayAdsInfoData>> reply;
    if (!response.IsError) reply = Read<PlayAdsInfoData>(response);
    if (!reply || reply->code != "200" || reply->success != "true" || !reply->data) {
        if (!response.IsError) LogUnusable("RequestCrossPromotion", reply);
        Retry("RequestCrossPromotion", kPromotionRetrySeconds, &BackgroundDownload::RequestCrossPromotion);
        return;
    }
    engine::Log::Info("OnGetCrossPromotion ==== " + response.Data);
    PlayAdsInfoData& ads = DataCache::Instance().playAdsInfoData;
    ads = std::move(*reply->data);
    // Pictures still coming for an earlier list are dropped when they arrive; the count starts afresh.
    ++playAdsList_;
    imageIndex = 0;
    playAdsTextures_.assign(ads.adList.size(), nullptr);
    if (!ads.isOpen) return;
    for (size_t i = 0; i < ads.adList.size(); ++i) LoadPlayImages(i);
}

void BackgroundDownload::LoadPlayImages(size_t index) {
    const std::vector<PlayAdsInfo>& list = DataCache::Instance().playAdsInfoData.adList;
    if (index >= list.size()) return;
    const std::string& url = list[index].image;
    engine::Log::Info("LoadPlayImages ---- " + url);
    const uint64_t generation = playAdsList_;
    Get(url, kImageTimeoutSeconds, [this, generation, index](const engine::HttpResult& result) {
        OnPlayImage(generation, index, result);
    });
}

void BackgroundDownload::OnPlayImage(uint64_t list, size_t index, const engine::HttpResult& result) {
    const PlayAdsInfoData& ads = DataCache::Instance().playAdsInfoData;
    if (list != playAdsList_ || index >= ads.adList.size()) return;
    const std::string url = ads.adList[index].image;  // the bus listeners below may replace the list
    if (result.transportError || result.status != 200) {
        ++tryTime;
        const bool again = tryTime <= kImageRetryLimit;
        engine::Log::Warning(
            "LoadPlayImages: " + url + " failed (" +
            (result.transportError ? result.error : "HTTP " + std::to_string(result.status)) +
            (again ? "); tried again" : "); given up: no retries are left in this run"));
        if (again) LoadPlayImages(index);
        return;
    }
    playAdsTextures_[index] = std::make_shared<const std::string>(result.body);
    ++imageIndex;
    if (static_cast<size_t>(imageIndex) == ads.adList.size()) {
        DataCache::Instance().isLoadPlayOver = true;
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_PlayAdsLoadOver);
    }
    engine::Log::Info("Texture2D ----------------- " + std::to_string(result.body.size()) + " bytes from " +
                      url);
}

std::shared_ptr<const std::string> BackgroundDownload::PlayAdsTexture(size_t index) const {
    return index < playAdsTextures_.size() ? playAdsTextures_[index] : nullptr;
}

}  // namespace game
