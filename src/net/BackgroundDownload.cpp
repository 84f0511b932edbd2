/*
 * Answers bus requests by fetching server data in the background, storing it in the shared caches
 * and announcing the outcome. Most requests are rows of a rule table: Fetch tests the login, Send
 * issues the request, and OnFetched stores, answers or schedules a retry as the rule says. Order
 * journals, the address lookup and the cross-promotion pictures have paths of their own, because
 * they must match a reply to what was sent or to the list it belongs to. Retries share one
 * back-off, counted per step name. Awake must run before any message is heard, and OnDestroy
 * undoes it.
 */
#include "src/net/BackgroundDownload.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/IpData.h"
#include "src/data/player/UserData.h"
#include "src/data/records/OderRecordList.h"
#include "src/data/records/PlayAdsInfoData.h"
#include "src/data/replies/LogMask.h"
#include "src/data/replies/SyncReply.h"
#include "src/data/store/JsonMapper.h"
#include "src/net/BalanceCheck.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/net/SyncTable.h"
#include "src/platform/social/FBRequsetManager.h"
#include "src/platform/store/PurchaseDataCache.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/util/TextureDownloadUnit.h"

namespace game {

namespace {

// Only the side effect of the initializer matters: it registers the reset during static
// initialization, before any instance exists.
[[maybe_unused]] const bool kBackgroundDownloadResetRegistered = [] {
    GameSingletons::OnReset(&BackgroundDownload::ResetStatics);
    return true;
}();

constexpr JsonMapper::Mode kDownloadPlain = JsonMapper::Mode::Plain;

// Gives IpData the Map member through which the mapper reads it as a nested record.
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
        // A missing "data" is no read error; `data` just stays empty. OnIpInfo must therefore test
        // both the wrapper and its `data`.
        if (!r.Has("data")) return;
        IpDataRecord record;
        r.Record("data", record);
        if (r.Ok()) data = std::move(record.value);
    }
};

// Callers need a live HttpNetWork, as the pointer is dereferenced here.
HttpNetWork& DownloadNet() { return *HttpNetWork::GetInstance(); }

bool LoggedIn() { return HttpNetWork::isLogin; }

// Whether a rule uses a reply that was read.
template <class T>
bool Accepts(SyncAccept accept, const SyncReply<T>& reply) {
    // A reply without data is refused under each rule, even with code "200".
    if (!reply.data) return false;
    switch (accept) {
        case SyncAccept::AnyReply:
            return reply.Usable();
        case SyncAccept::Code200:
            return reply.code == "200";
        case SyncAccept::Success:
            return reply.success == "true";
        case SyncAccept::Code200Success:
            return reply.code == "200" && reply.success == "true";
        case SyncAccept::Delivered:  // not read
            break;
    }
    return false;
}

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

// The order journal numbered `journal`, or null for a number other than 0 to 3.
OderRecordList* Journal(int32_t journal) {
    static constexpr OderRecordList UserData::*kJournals[] = {&UserData::startList, &UserData::finishList,
                                                              &UserData::failList, &UserData::cancelList};
    // The number can come straight from a bus payload, so the range is tested before it indexes
    // the table.
    if (journal < 0 || journal >= 4) return nullptr;
    return &(UserData::GetInstance().*kJournals[journal]);
}

// The reply's own code member as text (a whole number as its decimal text); nullopt when the reply has none.
// Unlike the reply header, a missing code does not count as "200".
std::optional<std::string> ReplyCode(const std::string& body) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so ends as nullopt.
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    auto code = doc.find("code");
    if (code == doc.end()) return std::nullopt;
    if (code->is_string()) return code->get<std::string>();
    // The number 200 and the text "200" both come out as "200"; a fractional number such as 200.0
    // is not an integer and counts as no code.
    if (code->is_number_integer()) return std::to_string(code->get<int64_t>());
    return std::nullopt;
}

}  // namespace

// Returns whether a request went out. When the login is missing and the rule requires it,
// listeners get false at once, and a caller that set a busy flag must clear it itself, as
// ReRequestRandomInfo does.
template <class T>
bool BackgroundDownload::Fetch(const SyncRule<T>& rule) {
    if (!rule.loginExempt && !LoggedIn()) {
        if (rule.answer) Answer(rule.answer, false);
        return false;
    }
    Send(rule);
    return true;
}

template <class T>
void BackgroundDownload::Send(const SyncRule<T>& rule) {
    // The rule lives in the table for the whole run.
    rule.send(*this, NetCallback(engine::Handle<engine::Object>(this),
                                 [this, &rule](const NetResponse& response) { OnFetched(rule, response); }));
}

// Sorts a response into used, tolerated or failed. For a Code200 rule, a body with code "500" is
// read but not accepted, so it is logged and then retried if the rule has a retry step. An
// AnyReply rule would log an unusable reply, keep the cache and still answer true.
template <class T>
void BackgroundDownload::OnFetched(const SyncRule<T>& rule, const NetResponse& response) {
    std::optional<SyncReply<T>> reply;
    // Delivered rules care only that the request got through, so the body is never read and
    // `reply` stays empty.
    if (!response.IsError && rule.accept != SyncAccept::Delivered)
        reply = SyncReply<T>::Read(response.Data, rule.mode, rule.whole);
    const bool accepted = reply && Accepts(rule.accept, *reply);
    const bool lenient = rule.accept == SyncAccept::AnyReply || rule.accept == SyncAccept::Delivered;
    if (!response.IsError && (accepted || lenient)) {
        if (!accepted && rule.accept == SyncAccept::AnyReply) LogUnusable(rule.name, reply);
        // Starts true so that a lenient rule reports success even when nothing was stored; only
        // the rule's own `use` step can turn it to false.
        bool used = true;
        if (accepted && rule.into) DataCache::Instance().*rule.into = std::move(*reply->data);
        if (accepted && rule.use) used = rule.use(*this, *reply->data, response);
        // Requires an accepted reply: one that was merely tolerated does not count as a success of
        // the step.
        if (accepted && rule.retry.step) Succeeded(rule.retry.step);
        if (rule.answer) Answer(rule.answer, used);
        // Runs after the bus answer, and for tolerated replies as well, so an `after` step cannot
        // assume that new data was stored.
        if (rule.after) rule.after(*this, response);
        return;
    }
    // A failure: a transport error, or a reply the rule refuses.
    if (!response.IsError) {
        if (rule.refusal && (!reply || reply->code != "200")) {
            engine::Log::Error(rule.refusal +
                               (reply ? reply->code : std::string("the reply is not a reply record")));
        } else {
            LogUnusable(rule.name, reply);
        }
        // A rule with a refusal text stops here once the server has replied: no answer on the bus
        // and no retry. Transport errors skip this block and can still be retried.
        if (rule.refusal) return;
    }
    // Listeners hear false now only when no retry step exists. With one, nothing is answered at
    // this point and they wait for a later attempt.
    if (!rule.retry.step) {
        if (rule.answer) Answer(rule.answer, false);
        return;
    }
    // `goon` is tested when the failure arrives, so a stop sent while the request was under way
    // prevents the next retry.
    if (rule.untilStopped && !goon) return;
    // The step name serves both as the name of the delayed call and as the key of its failure
    // count. A rule with `again` goes through that method, which can repeat its preparations, such
    // as clearing old data; the others go through Fetch and test the login anew unless exempt.
    Invoke(rule.retry.step, BackOff(rule.retry.step, rule.retry.seconds), [this, &rule] {
        if (rule.retry.again) {
            (this->*rule.retry.again)();
        } else {
            Fetch(rule);
        }
    });
}

void BackgroundDownload::ResetStatics() { justGotBoxInfo = false; }

// Awake and OnDestroy both walk this table, so a row added here is registered and removed alike.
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
    // The flag keeps a second Awake from registering the handlers twice, and lets OnDestroy skip
    // the removal when nothing was registered.
    if (registered_) return;
    registered_ = true;
    for (const auto& r : Registrations())
        UnsafeMsgCenter::Instance().Register(r.message, funmsg::Bind(this, r.handler));
    ServerBalances::SetFreshRequest([] {
        // The login is read when the balances ask, not when the callback is set, so a later login
        // or logout is respected.
        if (HttpNetWork::isLogin) BalanceCheck::Ask({}, nullptr);
    });
}

void BackgroundDownload::OnDestroy() {
    // Running downloads are aborted first, whether or not the handlers were registered.
    for (engine::HttpClient::Id id : gets_) engine::HttpClient::Instance().Abort(id);
    gets_.clear();
    if (!registered_) return;
    registered_ = false;
    ServerBalances::SetFreshRequest(nullptr);
    // The removal binds the same object and handler pairs as Awake did, which is how the bus can
    // find the entries.
    for (const auto& r : Registrations())
        UnsafeMsgCenter::Instance().Remove(r.message, funmsg::Bind(this, r.handler));
}

void BackgroundDownload::Answer(const char* message, bool value) {
    UnsafeMsgCenter::Instance().RunListener(message, value);
}

// The retry for paths outside the rule table; `call` is a method without arguments, so whatever it
// needs must be kept in members.
void BackgroundDownload::Retry(const char* step, float seconds, void (BackgroundDownload::*call)()) {
    Invoke(step, BackOff(step, seconds), [this, call] { (this->*call)(); });
}

// Counts one more failure of `step` and returns the wait before its next try. The first failure
// waits exactly `seconds`; after that the wait doubles, so 5 s gives 5, 10, 20 and 40 before the
// cap and the random cut. The cut spreads out clients that failed together.
float BackgroundDownload::BackOff(const char* step, float seconds) {
    const int failures = ++failures_[step];
    if (failures == 1) return seconds;
    // The exponent stops at 16, so a long run of failures cannot overflow the float before the cap
    // applies.
    const float doubled = seconds * std::pow(2.0f, static_cast<float>(std::min(failures - 1, 16)));
    const float wait = std::min(doubled, kMaxRetrySeconds);
    std::uniform_real_distribution<float> cut(0, kRetryJitter);
    // The cut never brings the wait below the base time `seconds`.
    return std::max(seconds, wait * (1 - cut(jitter_)));
}

// ---- The request messages: the plain rules, then those with steps of their own before the request.

void BackgroundDownload::RequestStarInfo(const funmsg::Payload&) { Fetch(Table().starInfo); }
void BackgroundDownload::RequestLevelInfo(const funmsg::Payload&) { Fetch(Table().levelInfo); }
void BackgroundDownload::RequestInboxInfo(const funmsg::Payload&) { Fetch(Table().inboxInfo); }
void BackgroundDownload::RequestHotInfo(const funmsg::Payload&) { Fetch(Table().hotInfo); }
void BackgroundDownload::RequestCashInfo(const funmsg::Payload&) { Fetch(Table().cashInfo); }
void BackgroundDownload::RequestBonusInfo(const funmsg::Payload&) { Fetch(Table().bonusInfo); }
void BackgroundDownload::RequestGlobalInfo(const funmsg::Payload&) { Fetch(Table().globalInfo); }
void BackgroundDownload::RequestChallengeCareer(const funmsg::Payload&) { Fetch(Table().challengeCareer); }
void BackgroundDownload::RequestHallowBoxInfo(const funmsg::Payload&) { Fetch(Table().hallowBoxInfo); }
void BackgroundDownload::RequestInterstitialConfig(const funmsg::Payload&) {
    Fetch(Table().interstitialConfig);
}
void BackgroundDownload::RequestDailyInfo(const funmsg::Payload&) { Fetch(Table().dailyInfo); }
void BackgroundDownload::RequestNationalInfo(const funmsg::Payload&) { Fetch(Table().nationalInfo); }
void BackgroundDownload::RequestRankInfo(const funmsg::Payload&) { Fetch(Table().rankInfo); }
void BackgroundDownload::RequestLadderInfo(const funmsg::Payload&) { Fetch(Table().ladderInfo); }
void BackgroundDownload::GetAsymmetricBoxInfo(const funmsg::Payload&) { Fetch(Table().asymmetricBoxInfo); }

// The retry steps repeat their request exactly; the four ranking steps do not test the login.
void BackgroundDownload::DelayRequestGlobalInfo() { Send(Table().globalInfo); }
void BackgroundDownload::DelayRequestNationalInfo() { Send(Table().nationalInfo); }
void BackgroundDownload::DelayRequestRankInfo() { Send(Table().rankInfo); }
void BackgroundDownload::DelayRequestLadderInfo() { Send(Table().ladderInfo); }
// Goes back through the message handler, so a list of read mails emptied in the meantime sends
// nothing.
void BackgroundDownload::ReRequestUploadReadEmail() { RequestUploadReadEmail({}); }
void BackgroundDownload::ReRequestInterstitialConfig() { RequestInterstitialConfig({}); }
// Skips the payload handling and leaves `loseAdCout` as the last valid message set it.
void BackgroundDownload::ReRequestAdLimit() { Fetch(Table().adLimit); }
void BackgroundDownload::ReRequestMurrelToken() { RequestMurrelToken({}); }
void BackgroundDownload::GetAsymmetricMatchInfo() { Fetch(Table().asymmetricMatchInfo); }
void BackgroundDownload::RequestCrossPromotion() { Fetch(Table().crossPromotion); }

void BackgroundDownload::RequestBoxInfo(const funmsg::Payload&) {
    // The 1v1 result window has just fetched the boxes itself.
    if (LoggedIn() && justGotBoxInfo) {
        // The flag is good for one request only: it saves a single fetch, and the next message
        // asks the server again. While logged out it is left set, and Fetch deals with the
        // request.
        justGotBoxInfo = false;
        Answer(MessageDefine::Msg_RequestBoxInfoComplete, true);
        return;
    }
    Fetch(Table().boxInfo);
}

void BackgroundDownload::RequestCardInfo(const funmsg::Payload&) {
    // The packs do not change within a run.
    const auto& cards = DataCache::Instance().cardData;
    // An empty pack list does not count as cached, so it is fetched again.
    if (LoggedIn() && cards && !cards->empty()) {
        Answer(MessageDefine::Msg_RequestCardInfoComplete, true);
        return;
    }
    Fetch(Table().cardInfo);
}

void BackgroundDownload::RequestRandomInfo(const funmsg::Payload&) {
    // Two gates apply to bus requests: none while one is under way, and none within
    // `kRandomGiftSeconds` of the last start. ReRequestRandomInfo passes by both.
    if (isRequestingRandomGift) return;
    if (engine::Time::RealtimeSinceStartup() - requestRandomMoment < kRandomGiftSeconds) return;
    ReRequestRandomInfo();
}

void BackgroundDownload::ReRequestRandomInfo() {
    // The moment is stamped at the start of the attempt, so the spacing also holds after an
    // attempt that fails.
    requestRandomMoment = engine::Time::RealtimeSinceStartup();
    isRequestingRandomGift = true;
    // When Fetch sends nothing, no reply will come to clear the flag, and leaving it set would
    // block later requests for good.
    if (!Fetch(Table().randomInfo)) isRequestingRandomGift = false;
}

void BackgroundDownload::RequestUploadReadEmail(const funmsg::Payload&) {
    if (DataCache::Instance().readEmails.empty()) return;
    Fetch(Table().readEmail);
}

void BackgroundDownload::RequestAdLimit(const funmsg::Payload& data) {
    const int* count = PayloadAs<int>(data);
    // Null also when the payload holds another type; the stored count then stays as it was.
    if (!count) {
        engine::Log::Error("Msg_RequestAdLimitInfo without a whole-number view count; nothing is sent");
        return;
    }
    loseAdCout = *count;
    ReRequestAdLimit();
}

void BackgroundDownload::RequestMurrelToken(const funmsg::Payload&) {
    // The old token goes before the request, so until a new one arrives readers find none rather
    // than an outdated one.
    PurchaseDataCache::MurrelToken.clear();
    Fetch(Table().murrelToken);
}

void BackgroundDownload::RequestAdRewardSingle(const funmsg::Payload&) {
    // `goon` is shared by the single and the 1v1 reward requests: starting either allows retries
    // for both, and Msg_StopRequestAdReward ends them for both.
    goon = true;
    ReRequestAdRewardSingle();
}

void BackgroundDownload::ReRequestAdRewardSingle() {
    // Clearing the record first means that a filled `singleInfo` belongs to this attempt or a
    // later one. It happens here and not in the message handler, so that the retry clears it too.
    DataCache::Instance().singleInfo.reset();
    Fetch(Table().adRewardSingle);
}

void BackgroundDownload::RequestAdRewardPvp(const funmsg::Payload&) {
    goon = true;
    ReRequestAdRewardPvp();
}

void BackgroundDownload::ReRequestAdRewardPvp() {
    // As with the single reward, the old record is gone before the new request starts.
    DataCache::Instance().pvpInfo.reset();
    Fetch(Table().adRewardPvp);
}

// A retry already scheduled still runs once; only its failure schedules no further one.
void BackgroundDownload::StopRequestAdReward(const funmsg::Payload&) { goon = false; }

// ---- Social profiles.

void BackgroundDownload::AddDownloadQueue(const funmsg::Payload& data) {
    // The unit object itself: the queue takes one it already holds only once.
    const auto* unit = PayloadAs<std::shared_ptr<const TextureDownloadUnit>>(data);
    // Covers both a payload of another type and a null unit.
    if (!unit || !*unit) {
        engine::Log::Error("Msg_DownLoadHead without a head-picture download unit; nothing is queued");
        return;
    }
    FBRequsetManager::GetInstance()->AddDownloadQueue(*unit);
}

void BackgroundDownload::AddFbRequestQueue(const funmsg::Payload& data) {
    const std::string* id = PayloadAs<std::string>(data);
    if (!id || id->empty()) {
        engine::Log::Error("Msg_RequesteFB without a social id; nothing is queued");
        return;
    }
    FBRequsetManager::GetInstance()->AddFbRequestQueue(*id);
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
    // Takes a snapshot of the whole journal as text and replaces any older one. Retries send this
    // stored text, so entries added later travel only after another Msg_UploadPay has renewed it.
    uploadPayDic[*journal] = list->ToJson();
    UploadJournal(*journal);
}

// These four take no argument because the delayed retry needs a plain method per journal; `kCalls`
// in OnUploadPayResponse picks among them by number.
void BackgroundDownload::UploadStartPay() { UploadJournal(0); }
void BackgroundDownload::UploadFinishPay() { UploadJournal(1); }
void BackgroundDownload::UploadFailPay() { UploadJournal(2); }
void BackgroundDownload::UploadCancelPay() { UploadJournal(3); }

void BackgroundDownload::UploadJournal(int32_t journal) {
    // When logged out, the text stays in `uploadPayDic` and can go out with a later call.
    if (!LoggedIn()) return;
    auto entry = uploadPayDic.find(journal);
    if (entry == uploadPayDic.end() || entry->second.empty()) return;
    using Reply = void (BackgroundDownload::*)(const NetResponse&, const std::string&);
    // The order must match the lists in Journal and the tables in OnUploadPayResponse: 0 start, 1
    // finish, 2 fail, 3 cancel.
    static constexpr Reply kReplies[] = {
        &BackgroundDownload::OnUploadStartPayResponse, &BackgroundDownload::OnUploadFinishPayResponse,
        &BackgroundDownload::OnUploadFailPayResponse, &BackgroundDownload::OnUploadCancelPayResponse};
    // Rejects numbers outside 0 to 3 before `kReplies` is indexed.
    if (!Journal(journal)) return;
    const Reply reply = kReplies[journal];
    // The reply must know what it acknowledges: the map entry may hold a newer text by then.
    std::string sent = entry->second;
    NetCallback callback(
        engine::Handle<engine::Object>(this),
        [this, reply, sent](const NetResponse& response) { (this->*reply)(response, sent); });
    DownloadNet().UploadPay(journal, sent, std::move(callback));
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

// Settles one journal upload. A confirmed upload removes from the journal just the entries it
// carried; any other outcome keeps them all and schedules a retry.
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
    // An empty optional also differs from "200", so transport errors, unreadable bodies and
    // replies without a code take the retry path too.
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
    Succeeded(kSteps[journal]);
    std::string error;
    std::optional<OderRecordList> accepted =
        JsonMapper::ReadObject<OderRecordList>(sent, kDownloadPlain, error);
    // Without the list of sent entries there is no telling which ones the server holds, so none is
    // removed.
    if (!accepted) {
        engine::Log::Error("UploadPay: the uploaded text of order journal " + std::to_string(journal) +
                           " does not read back (" + error + "); the journal is kept whole");
        return;
    }
    // Entries journalled while the upload was under way were not in it and stay.
    list->RemoveSent(*accepted);
    auto entry = uploadPayDic.find(journal);
    // The text is erased only if it is still the one that was sent. If text A was under way when a
    // new message stored text B, the reply to A leaves B in place for its own upload and retries.
    if (entry != uploadPayDic.end() && entry->second == sent) uploadPayDic.erase(entry);
}

// ---- Address lookup.

void BackgroundDownload::Get(const std::string& url, int timeoutSeconds,
                             std::function<void(const engine::HttpResult&)> done) {
    // The id is shared with the callback because Get returns it only after the callback has been
    // built; the handle lets a late result notice that this object is gone.
    engine::Handle<BackgroundDownload> self(this);
    // The callback always runs in a later frame, after the id is known.
    auto id = std::make_shared<engine::HttpClient::Id>(0);
    *id = engine::HttpClient::Instance().Get(
        url, timeoutSeconds, [self, id, done = std::move(done)](const engine::HttpResult& result) {
            BackgroundDownload* live = self.Get();
            if (!live) return;
            // The id leaves the set before `done` runs, so `gets_` holds only running downloads
            // even when `done` starts the next one.
            live->gets_.erase(*id);
            done(result);
        });
    gets_.insert(*id);
}

std::string BackgroundDownload::IpServiceAddress() {
    // The setting wins over the packaged configuration, which is opened only when the setting is
    // empty.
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
            // The empty text tells GetIpInfo that no service is configured; it then neither looks
            // anything up nor retries.
            return "";
        }
    }
    while (!host.empty() && host.back() == '/') host.pop_back();
    // Slashes at the end of the host were stripped above, so a host given with or without one
    // yields the same address.
    return host + kIpPath;
}

void BackgroundDownload::GetIpInfobyServer(const funmsg::Payload&) { GetIpInfo(); }

// The retry target of the lookup: each attempt works the service address out anew, so a changed
// setting takes effect on the next try.
void BackgroundDownload::GetIpInfo() {
    const std::string address = IpServiceAddress();
    if (address.empty()) return;
    LookUpIp(address);
}

void BackgroundDownload::LookUpIp(const std::string& address) {
    Get(address, kIpTimeoutSeconds, [this](const engine::HttpResult& result) { OnIpInfo(result); });
}

void BackgroundDownload::OnIpInfo(const engine::HttpResult& result) {
    // While the device is offline the result is dropped without scheduling a retry; another
    // Msg_UploadCountry is then needed to ask again.
    if (!engine::Reachability::IsReachable()) {
        engine::Log::Warning("IP: NetError!!!!!!!!!!");
        return;
    }
    DataCache& cache = DataCache::Instance();
    if (!result.transportError && result.status == 200) {
        engine::Log::Info("IP: " + LogMask::Reply(result.body));
        std::string error;
        std::optional<IpWrapper> wrapper =
            JsonMapper::ReadObject<IpWrapper>(result.body, kDownloadPlain, error);
        if (wrapper && wrapper->data) {
            Succeeded("GetIpInfo");
            // The address is stored before the country upload and the interstitial request start,
            // so both can rely on the new value.
            cache.IPData = std::move(wrapper->data);
            DownloadNet().UploadCountry();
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
    // Reached after failures as well: an address kept from an earlier lookup is enough to send
    // Msg_StartInitSDKEvent. The event can therefore go out more than once, at each answer that
    // arrives while an address is stored.
    if (cache.IPData) {
        engine::Log::Info("DataCache.Instance.IPData: " + cache.IPData->country);
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_StartInitSDKEvent);
    }
}

// ---- Cross-promotion.

void BackgroundDownload::UploadPlayInfo(const funmsg::Payload&) {
    // The loaded count is cleared at the request and again when the list arrives, since pictures
    // of the previous list may still finish in between.
    imageIndex = 0;
    RequestCrossPromotion();
}

void BackgroundDownload::OnGetCrossPromotion(PlayAdsInfoData& list, const NetResponse& response) {
    engine::Log::Info("OnGetCrossPromotion ==== " + LogMask::Reply(response.Data));
    PlayAdsInfoData& ads = DataCache::Instance().playAdsInfoData;
    ads = std::move(list);
    // Pictures still coming for an earlier list are dropped when they arrive; the count starts afresh.
    ++playAdsList_;
    imageIndex = 0;
    // One empty slot per ad, so a picture can be stored by its index in whatever order the
    // downloads finish.
    playAdsTextures_.assign(ads.adList.size(), nullptr);
    // A closed list is still cached, but none of its pictures are loaded and the slots stay null.
    if (!ads.isOpen) return;
    for (size_t i = 0; i < ads.adList.size(); ++i) LoadPlayImages(i);
}

void BackgroundDownload::LoadPlayImages(size_t index) {
    const std::vector<PlayAdsInfo>& list = DataCache::Instance().playAdsInfoData.adList;
    if (index >= list.size()) return;
    const std::string& url = list[index].image;
    engine::Log::Info("LoadPlayImages ---- " + url);
    // The list number is captured by value; comparing it later with `playAdsList_` shows whether
    // the picture still belongs to the current list.
    const uint64_t generation = playAdsList_;
    Get(url, kImageTimeoutSeconds, [this, generation, index](const engine::HttpResult& result) {
        OnPlayImage(generation, index, result);
    });
}

void BackgroundDownload::OnPlayImage(uint64_t list, size_t index, const engine::HttpResult& result) {
    const PlayAdsInfoData& ads = DataCache::Instance().playAdsInfoData;
    // If list 1 is replaced by list 2 during a download, the picture returns with number 1 and is
    // dropped, although its index might exist in the new list. The size test also protects the
    // index into the slots.
    if (list != playAdsList_ || index >= ads.adList.size()) return;
    const std::string url = ads.adList[index].image;  // the bus listeners below may replace the list
    if (result.transportError || result.status != 200) {
        // One counter serves the pictures of the whole list together, not each by itself, so a few
        // bad addresses can use up the retries of the others. A permitted retry starts at once,
        // without the back-off.
        ++tryTime;
        const bool again = tryTime <= kImageRetryLimit;
        engine::Log::Warning(
            "LoadPlayImages: " + url + " failed (" +
            (result.transportError ? result.error : "HTTP " + std::to_string(result.status)) +
            (again ? "); tried again" : "); given up: no retries are left in this run"));
        if (again) LoadPlayImages(index);
        return;
    }
    // The downloaded bytes are stored as they came, not decoded.
    playAdsTextures_[index] = std::make_shared<const std::string>(result.body);
    ++imageIndex;
    // Completion needs a success for each ad: with three ads the third stored picture triggers it,
    // while a picture that was given up keeps the count at two and the message unsent. The flag is
    // set first, so listeners already see it.
    if (static_cast<size_t>(imageIndex) == ads.adList.size()) {
        DataCache::Instance().isLoadPlayOver = true;
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_PlayAdsLoadOver);
    }
    engine::Log::Info("Texture2D ----------------- " + std::to_string(result.body.size()) + " bytes from " +
                      url);
}

std::shared_ptr<const std::string> BackgroundDownload::PlayAdsTexture(size_t index) const {
    // Null means either an index beyond the list or a picture that has not arrived. The returned
    // pointer shares ownership, so the bytes outlive a replacement of the list.
    return index < playAdsTextures_.size() ? playAdsTextures_[index] : nullptr;
}

}  // namespace game
