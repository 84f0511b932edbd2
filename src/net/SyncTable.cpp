/*
 * Fills the fetch table of BackgroundDownload and holds the steps a plain store into DataCache
 * can't cover. A row's `send` asks HttpNetWork for one kind of data; the mapped reply is then
 * either stored through `into` or handed to a Use function above. Those functions run in reply
 * order: stamp times, merge with what the cache holds, start countdowns, and return whether the
 * reply was taken. They share DataCache, TimeManager and GameData, so what is read from a record
 * must be read before it is moved away. The asymmetric boxes have to arrive before the arenas,
 * which look up their box in the cache.
 */
#include "src/net/SyncTable.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/CurrentMatch.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/data/replies/LogMask.h"
#include "src/data/tables/GameData.h"
#include "src/net/BackgroundDownload.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/store/PurchaseDataCache.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

namespace {

HttpNetWork& Net() { return *HttpNetWork::GetInstance(); }

void Broadcast(const char* message) { UnsafeMsgCenter::Instance().RunListener(message); }

// The category of an item id: the value of its first three characters.
std::optional<int> CategoryOf(const std::string& itemId) {
    // A shorter id has no category; this test also keeps the three-character read below inside the
    // string.
    if (itemId.size() < 3) return std::nullopt;
    int category = 0;
    const char* end = itemId.data() + 3;
    auto [ptr, ec] = std::from_chars(itemId.data(), end, category);
    // All three characters must be digits of the number: "101005" gives 101, while "12a005" stops
    // at the 'a', leaves ptr short of end and gives nothing.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return category;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Seconds on the real-time clock, narrowed to the float that the moment fields of TimeManager are
// set from here.
float SinceStart() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

// A countdown's `reset_time`: decimal seconds that fit 32 bits; anything else is logged and starts nothing.
std::optional<int> ResetSeconds(const std::string& text, const char* what) {
    int seconds = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
    // The whole text must be consumed: "3600" gives 3600, "90s" stops at the 's', and "3000000000"
    // sets ec because it does not fit an int. Zero and negative numbers pass through to the
    // caller.
    if (text.empty() || ec != std::errc() || ptr != end) {
        engine::Log::Error(std::string(what) + ": reset_time \"" + text +
                           "\" is not a whole number of seconds; the countdown is not started");
        return std::nullopt;
    }
    return seconds;
}

// Built when the upload is sent, so ids read after an earlier attempt are part of the next one.
std::string ReadMailList() { return JoinEmailIds(DataCache::Instance().readEmails); }

// The current 1v1 arena's id, 0 (logged) when none is known.
int PvpMatchId() {
    // Called from inside the row's send step, so a request asks for the arena that is current when
    // it leaves, not the one known when the table was built.
    if (CurrentMatch::duelEntry) return CurrentMatch::duelEntry->id;
    engine::Log::Warning("RequestAdRewardPvp: no current 1v1 arena is known; asking with match id 0");
    return 0;
}

// ---- The extra steps of the rules that do more than store their data.

bool UseBoxes(BackgroundDownload&, BoxData& boxes, const NetResponse&) {
    // The three parts of the reply replace their cached counterparts together, and only then are
    // they stamped, because the stamps are written to the cached records and not to the emptied
    // `boxes`.
    DataCache& cache = DataCache::Instance();
    cache.freeBoxData = std::move(boxes.free_box);
    cache.masterBoxData = std::move(boxes.major_box_box);
    cache.PVPBoxs = std::move(boxes.box);
    // Must come before the two stamping steps: both copy the SetCardTimeMoment that counts for
    // this reply.
    TimeManager::ServerSetCardTime();
    // Every record counts from this reply; later replies restamp only the records they bring.
    cache.freeBoxData->moment = cache.masterBoxData->moment = TimeManager::SetCardTimeMoment;
    // The slots get the same moment as the free and the major box, so all countdowns of one reply
    // share a starting point. An empty list simply stamps nothing.
    for (PvpBoxData& slot : *cache.PVPBoxs) slot.moment = TimeManager::SetCardTimeMoment;
    return true;
}

// The level merge: on the first fetch of a login a shorter server text means the local progress is ahead,
// and the start-up object uploads it and then marks the levels merged.
bool MergeLevels(BackgroundDownload&, std::string& server, const NetResponse&) {
    // LevelSync tells the first fetch from later ones. Once it is set, the length test is skipped
    // and a shorter server text is taken like a longer one.
    GameData& data = GameData::GetInstance();
    // Length stands for progress here: with 120 characters from the server and 150 stored locally,
    // the upload is requested and the local levels stay untouched. Equal lengths go on to the
    // conversion. LevelSync is left unset on this path, as the upload has yet to happen.
    if (!data.LevelSync && server.size() < data.localLevelStr.size()) {
        Broadcast(MessageDefine::Msg_UploadLevel);
        return true;
    }
    // The false result becomes the value of the completion message, and neither the merged flag
    // nor the local copy is touched, so the next fetch compares again.
    if (!data.ConvertStringToLevels(server)) return false;  // logged there; the local progress stays
    data.LevelSync = true;
    // Written only after a successful conversion, so an unreadable server text can't replace the
    // local copy.
    data.WriteLevel2Local();
    return true;
}

// Offers of items the item table lacks are dropped, one error line each.
bool UseHotOffers(BackgroundDownload&, SpecialDataList& offers, const NetResponse&) {
    // The offers' times count from the arrival of this reply, so the moment is taken even if every
    // offer is dropped below.
    TimeManager::ServerSetSpecialMoment = SinceStart();
    const auto& items = GameData::GetInstance().ItemData;
    // Walks from the back because erase shifts the elements behind the erased one, and those have
    // been checked already. With three offers i takes 2, 1, 0; an empty list ends the loop at
    // once, before the unsigned index could wrap.
    for (size_t i = offers.list.size(); i-- > 0;) {
        if (items.count(offers.list[i].item_id) == 0) {
            engine::Log::Error("推送礼包推了客户端不存在的装备！");
            offers.list.erase(offers.list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Moved only after the filtering, so readers of the cache never see an offer whose item is
    // unknown.
    DataCache::Instance().specialDataList = std::move(offers);
    return true;
}

// The ad-free flag is taken from the first pack alone and has to be read before the list is moved
// into the cache. An empty list still replaces the cached packs.
bool UseCashPacks(BackgroundDownload&, std::vector<CashShopData>& packs, const NetResponse&) {
    // Without packs the ad-free flag keeps what the last list said.
    if (!packs.empty()) GameData::isBuyAds = packs.front().restore_status;
    DataCache::Instance().cashData = std::move(packs);
    return true;
}

// `receive` is kept a second time as a field of its own in the cache, and it is copied out first
// because the record is moved away on the next line.
bool UseBonus(BackgroundDownload&, BonusData& bonus, const NetResponse&) {
    DataCache& cache = DataCache::Instance();
    cache.bonus = bonus.receive;
    cache.bonusData = std::move(bonus);
    TimeManager::ServerSetBonusTime();
    return true;
}

// The random-gift rule: the chest is offered only for an item of a known category, and an offer the cache
// already holds stays until the server withdraws it.
bool UseRandomGift(BackgroundDownload&, RandomGiftData& gift, const NetResponse&) {
    DataCache& cache = DataCache::Instance();
    // The category is tested before it is dereferenced below, so a chest with a short or
    // non-numeric item id takes the same path as one of an unknown category.
    const std::optional<int> category = CategoryOf(gift.day_active_chest.item_id);
    if (!category || GameData::GetInstance().ItemData.count(*category) == 0) {
        // Both flags are cleared: the record's own, so that the stored gift agrees, and the cached
        // one, which also ends an offer that was already standing.
        gift.day_active = false;
        cache.day_active = false;
    } else if (!cache.day_active) {
        // Reached only while no offer stands, so a reply saying false does not take back an offer
        // from an earlier reply here; the unknown category above does.
        cache.day_active = gift.day_active;
    }
    // The gift record is replaced in either case, even when the standing offer flag was kept.
    cache.randomData = std::move(gift);
    return true;
}

// A reply that leaves a list out says nothing about it: the cached rows stay (a page holding them keeps
// showing them) instead of an empty list.
void KeepListWhenMissing(const nlohmann::json& body, const char* pointer,
                         const std::vector<RankCellData>& cached, std::vector<RankCellData>& fresh) {
    // The pointer is a path into the raw reply, such as "/data/week". A missing member and an
    // explicit null both count as left out, while a present empty array is real news and clears
    // the rows. The mapped record alone can't show that difference, which is why the raw body is
    // looked at.
    const nlohmann::json::json_pointer at(pointer);
    if (!body.is_object() || !body.contains(at) || body.at(at).is_null()) fresh = cached;
}

// A ranking's dot is raised while the ranking is open and the player has not looked at it yet.
void CheckState(int32_t type, bool locked) {
    // The key joins a prefix for the ranking with the player id, so looking at one ranking, or
    // playing under another id, doesn't silence the other dot.
    const std::string key =
        std::string(type == 0 ? BackgroundDownload::kRankNationalDot : BackgroundDownload::kRankGlobalDot) +
        UserData::GetInstance().user_id;
    // A value other than 0 under the key means already looked at; an absent key reads as 0. This
    // only ever raises a dot, it doesn't lower one.
    if (engine::Settings::Instance().GetInt(key, 0) != 0 || locked) return;
    (type == 0 ? DataCache::Instance().rankNationalDot : DataCache::Instance().rankGlobalDot) = 1;
}

// The national (type 0) or global (type 1) ranking: stored, its dot and its countdown.
bool UseRanking(int32_t type, RankData& rank, const NetResponse& response) {
    // Shared by both rankings. The steps depend on each other: fill in missing lists from the old
    // cache, store, set the lock, then raise the dot and start the countdown. A bad reset_time
    // skips the countdown only; the ranking still counts as taken.
    const bool national = type == 0;
    std::optional<RankData>& cached =
        national ? DataCache::Instance().nationalData : DataCache::Instance().globalData;
    // Parsed a second time, without exceptions, to see which members the server really sent. A
    // text that fails to parse is no object, and then the cached lists are kept.
    const nlohmann::json body = nlohmann::json::parse(response.Data, nullptr, false);
    // On the first reply there is nothing to keep, so a missing list stays empty. This has to run
    // before the assignment below overwrites the old rows.
    if (cached) {
        KeepListWhenMissing(body, "/data/week", cached->week, rank.week);
        KeepListWhenMissing(body, "/data/last_week", cached->last_week, rank.last_week);
    }
    // Copied and not moved, because unlock_status and reset_time are still read from `rank` below.
    cached = rank;
    engine::Log::Info(std::string(national ? "DataCache.Instance.nationalData.unlock_status-----"
                                           : "DataCache.Instance.globalData.unlock_status-----") +
                      TrueFalse(rank.unlock_status));
    (national ? RankLocks::national : RankLocks::global) = !rank.unlock_status;
    // The lock is the opposite of the server's unlock_status: with unlock_status true the ranking
    // is open and its dot may be raised.
    CheckState(type, !rank.unlock_status);
    const std::optional<int> seconds =
        ResetSeconds(rank.reset_time, national ? "RequestNationalInfo" : "RequestGlobalInfo");
    // Without a readable time neither call is made, and a countdown started by an earlier reply is
    // left as it was.
    if (seconds && national) TimeManager::ServerSetNationalRankTime(*seconds);
    if (seconds && !national) TimeManager::ServerSetGlobalRankTime(*seconds);
    return true;
}
// The table's `use` is a plain function pointer with no room for a type argument, so each ranking
// has its own wrapper: 0 here, 1 for the global one.
bool UseNational(BackgroundDownload&, RankData& rank, const NetResponse& response) {
    return UseRanking(0, rank, response);
}
bool UseGlobal(BackgroundDownload&, RankData& rank, const NetResponse& response) {
    return UseRanking(1, rank, response);
}

// The realtime ladder: stored; the locked ladder unlocks once when the server reports level 0; the season
// countdown.
bool UseLadder(BackgroundDownload&, RankLevelData& ladder, const NetResponse& response) {
    // The old rows are needed before the move and the new record after it, so the order is merge,
    // move, then read back from the cache.
    DataCache& cache = DataCache::Instance();
    const nlohmann::json body = nlohmann::json::parse(response.Data, nullptr, false);
    if (cache.rankLevelData) KeepListWhenMissing(body, "/data/rank", cache.rankLevelData->rank, ladder.rank);
    cache.rankLevelData = std::move(ladder);
    // A reply without a ladder level says nothing about the unlock (the record's default is level 0).
    const auto level = body.value("/data/ladder_info/ladder_level"_json_pointer, nlohmann::json());
    // Here -1 is the locked state. A number 0 in the reply unlocks, but a missing level or the
    // text "0" does not. Once ladder_level is no longer -1, later replies skip this step.
    if (cache.ladder_level == -1 && level.is_number_integer() && level.get<int64_t>() == 0) {
        engine::Log::Info("Ladder: 解锁段位排行榜！！！！！！！！！！！！！");
        cache.UnlockLadder();
    }
    // Read from the cached record, since `ladder` was moved from above.
    if (std::optional<int> seconds =
            ResetSeconds(cache.rankLevelData->ladder_info.reset_time, "RequestRankInfo"))
        TimeManager::ServerSetRankLevelTime(*seconds);
    return true;
}

// Last week's ladder list with its outcome.
bool UseCheckout(BackgroundDownload&, RankLevelData& ladder, const NetResponse& response) {
    // Kept apart from the realtime ladder: missing rows are filled from the previous checkout
    // record, and neither the unlock nor a countdown is touched.
    DataCache& cache = DataCache::Instance();
    const nlohmann::json body = nlohmann::json::parse(response.Data, nullptr, false);
    if (cache.rankCheckOutData)
        KeepListWhenMissing(body, "/data/rank", cache.rankCheckOutData->rank, ladder.rank);
    cache.rankCheckOutData = std::move(ladder);
    return true;
}

// Links each arena with its box through box_id, using the boxes cached at this moment. An id that
// isn't found gets a default box record, so the arena stays in the list.
bool UseAsymmetricArenas(BackgroundDownload&, std::vector<AsymmetricMatchInfo>& arenas, const NetResponse&) {
    DataCache& cache = DataCache::Instance();
    cache.asymmetricMatchInfo = std::move(arenas);
    engine::Log::Info("OnGetAsymmetricMatchInfo ====" + std::to_string(cache.asymmetricMatchInfo->size()));
    for (AsymmetricMatchInfo& arena : *cache.asymmetricMatchInfo)
        arena.box_info = cache.GetAsymmetricBoxInfoById(arena.box_id).value_or(AsymmetricBoxInfo{});
    return true;
}

// The token is kept in PurchaseDataCache instead of DataCache, which is why the row needs a step
// of its own and can't use `into`.
bool UseToken(BackgroundDownload&, TokenWrapper& token, const NetResponse&) {
    PurchaseDataCache::MurrelToken = std::move(token.token);
    return true;
}

// The moment records when the boxes arrived, as the starting point for times measured against this
// reply.
bool UseHalloweenBoxes(BackgroundDownload&, HalloweenBoxList& boxes, const NetResponse&) {
    TimeManager::ServerSetHalloweenBoxMoment = SinceStart();
    DataCache::Instance().halloweenBoxList = std::move(boxes);
    return true;
}

// The boxes are stored first and the arenas requested afterwards, because UseAsymmetricArenas
// copies its box records out of this list. Each accepted box reply therefore also refreshes the
// arenas.
bool UseAsymmetricBoxes(BackgroundDownload& service, std::vector<AsymmetricBoxInfo>& boxes,
                        const NetResponse&) {
    DataCache::Instance().asymmetricBoxInfos = std::move(boxes);
    service.GetAsymmetricMatchInfo();
    return true;
}

// The selection runs after the new conditions are in place, so it is made again for each
// configuration taken.
bool UseInterstitialConfig(BackgroundDownload&, ConditionList& config, const NetResponse&) {
    InterstitialController::AllConditions = std::move(config.conditions);
    InterstitialController::SelectCondition();
    return true;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid. The lambdas capture nothing, as they are stored as plain function pointers; state
// such as loseAdCout comes in through the service argument. Fields in a row must keep the order of
// SyncRule, as designated initializers require. A row without `retry` reports a failure through
// its answer; a retry without a third value fetches the rule again, the others call the named
// step.
const SyncTable& BackgroundDownload::Table() {
    using Service = BackgroundDownload;
    // Used by the challenge career and Halloween box rows; the others keep the Plain mode of
    // SyncRule.
    constexpr JsonMapper::Mode kConverting = JsonMapper::Mode::Converting;
    static const SyncTable table{
        .boxInfo{
            .name = "RequestBoxInfo",
            .send = [](Service&, NetCallback done) { Net().GetBoxInfo(std::move(done)); },
            .accept = SyncAccept::Code200,
            .use = UseBoxes,
            .answer = MessageDefine::Msg_RequestBoxInfoComplete,
        },
        .starInfo{
            .name = "RequestStarInfo",
            .send = [](Service&, NetCallback done) { Net().GetStarInfo(0, std::move(done)); },
            .into = &DataCache::starData,
            .answer = MessageDefine::Msg_RequestStarInfoComplete,
        },
        .levelInfo{
            .name = "RequestLevelInfo",
            .send = [](Service&, NetCallback done) { Net().GetLevelInfo(0, std::move(done)); },
            .accept = SyncAccept::Code200Success,
            .use = MergeLevels,
            .answer = MessageDefine::Msg_RequestLevelInfoComplete,
        },
        .inboxInfo{
            .name = "RequestInboxInfo",
            .send = [](Service&, NetCallback done) { Net().GetEmailListInfo(std::move(done)); },
            .accept = SyncAccept::Code200Success,
            .into = &DataCache::inboxData,
            .answer = MessageDefine::Msg_RequestInboxInfoComplete,
            .after = [](Service&, const NetResponse&) { Broadcast(MessageDefine::Msg_UpdateInboxDot); },
        },
        .hotInfo{
            .name = "RequestHotInfo",
            .send = [](Service&, NetCallback done) { Net().GetSpecialInfo(std::move(done)); },
            .accept = SyncAccept::Success,
            .use = UseHotOffers,
            .answer = MessageDefine::Msg_RequestHotInfoComplete,
        },
        .cashInfo{
            .name = "RequestCashInfo",
            .send = [](Service&, NetCallback done) { Net().GetCashShopInfo(std::move(done)); },
            .accept = SyncAccept::Success,
            .use = UseCashPacks,
            .answer = MessageDefine::Msg_RequestCashInfoComplete,
        },
        .cardInfo{
            .name = "RequestCardInfo",
            .send = [](Service&, NetCallback done) { Net().GetShopCardInfo(std::move(done)); },
            .accept = SyncAccept::Success,
            .into = &DataCache::cardData,
            .answer = MessageDefine::Msg_RequestCardInfoComplete,
        },
        .bonusInfo{
            .name = "RequestBonusInfo",
            .send = [](Service&, NetCallback done) { Net().GetFreecoinInfo(std::move(done)); },
            .accept = SyncAccept::Code200Success,
            .use = UseBonus,
            .retry = {"RequestBonusInfo", kRetrySeconds},
        },
        .globalInfo{
            .name = "RequestGlobalInfo",
            .send = [](Service&, NetCallback done) { Net().GetRankInfo(1, std::move(done)); },
            .use = UseGlobal,
            .answer = MessageDefine::Msg_RequestGlobalInfoComplete,
            .retry = {"DelayRequestGlobalInfo", kRankRetrySeconds, &Service::DelayRequestGlobalInfo},
            .after = [](Service&, const NetResponse&) { Broadcast(MessageDefine::Msg_UpdateRankDot); },
        },
        .randomInfo{
            .name = "RequestRandomInfo",
            .send = [](Service&, NetCallback done) { Net().GetRandomGiftInfo(std::move(done)); },
            .use = UseRandomGift,
            .answer = MessageDefine::Msg_RequestRandomInfoComplete,
            .retry = {"ReRequestRandomInfo", kRetrySeconds, &Service::ReRequestRandomInfo},
            .after = [](Service& s, const NetResponse&) { s.isRequestingRandomGift = false; },
        },
        // Ids read while the upload was under way go too: the server marks them at the next reading.
        .readEmail{
            .name = "RequestUploadReadEmail",
            .send = [](Service&, NetCallback done) { Net().ReadEmail(ReadMailList(), std::move(done)); },
            .accept = SyncAccept::Delivered,
            .retry = {"ReRequestUploadReadEmail", kRetrySeconds, &Service::ReRequestUploadReadEmail},
            .loginExempt = true,
            .after = [](Service&, const NetResponse&) { DataCache::Instance().ClearReadEamilChache(); },
        },
        // The whole reply record is kept, but only an accepted one replaces the history.
        .challengeCareer{
            .name = "RequestChallengeCareer",
            .send = [](Service&, NetCallback done) { Net().RequestChallengeCareer(std::move(done)); },
            .into = &DataCache::challengeData,
            .answer = MessageDefine::Msg_ChallengeCareerComplete,
            .mode = kConverting,
            .whole = true,
        },
        .hallowBoxInfo{
            .name = "RequestHallowBoxInfo",
            .send = [](Service&, NetCallback done) { Net().GetHalloweenBoxInfo(std::move(done)); },
            .use = UseHalloweenBoxes,
            .answer = MessageDefine::Msg_RequestHalloweenBoxInfoComplete,
            .mode = kConverting,
        },
        .interstitialConfig{
            .name = "RequestInterstitialConfig",
            .send = [](Service&, NetCallback done) { Net().RequestInterstitialConfig(std::move(done)); },
            .use = UseInterstitialConfig,
            .retry = {"ReRequestInterstitialConfig", kRetrySeconds, &Service::ReRequestInterstitialConfig},
            .after =
                [](Service&, const NetResponse& response) {
                    // The reply goes through LogMask::Reply and is not written to the log as raw
                    // text.
                    engine::Log::Info("请求到插屏配置了：" + LogMask::Reply(response.Data));
                },
        },
        .dailyInfo{
            .name = "RequestDailyInfo",
            .send = [](Service&, NetCallback done) { Net().GetDailyInfo(std::move(done)); },
            .accept = SyncAccept::Code200,
            .into = &DataCache::dailyData,
            .retry = {"RequestDailyInfo", kRetrySeconds},
            .refusal = "请求每日奖励出错：",
        },
        .nationalInfo{
            .name = "RequestNationalInfo",
            .send = [](Service&, NetCallback done) { Net().GetRankInfo(0, std::move(done)); },
            .use = UseNational,
            .answer = MessageDefine::Msg_RequestNationalInfoComplete,
            .retry = {"DelayRequestNationalInfo", kRankRetrySeconds, &Service::DelayRequestNationalInfo},
            .after = [](Service&, const NetResponse&) { Broadcast(MessageDefine::Msg_UpdateRankDot); },
        },
        .rankInfo{
            .name = "RequestRankInfo",
            .send = [](Service&, NetCallback done) { Net().GetLadderInfo("realtime", std::move(done)); },
            .use = UseLadder,
            .answer = MessageDefine::Msg_RequestRankInfoComplete,
            .retry = {"DelayRequestRankInfo", kRankRetrySeconds, &Service::DelayRequestRankInfo},
        },
        .ladderInfo{
            .name = "RequestLadderInfo",
            .send = [](Service&, NetCallback done) { Net().GetLadderInfo("checkout", std::move(done)); },
            .use = UseCheckout,
            .answer = MessageDefine::Msg_RequestLadderInfoComplete,
            .retry = {"DelayRequestLadderInfo", kRankRetrySeconds, &Service::DelayRequestLadderInfo},
        },
        .adLimit{
            .name = "RequestAdLimit",
            .send = [](Service& s, NetCallback done) { Net().AdLimit(s.loseAdCout, std::move(done)); },
            .into = &DataCache::AdData,
            .retry = {"ReRequestAdLimit", kRetrySeconds, &Service::ReRequestAdLimit},
            .loginExempt = true,
        },
        .murrelToken{
            .name = "RequestMurrelToken",
            .send = [](Service&, NetCallback done) { Net().GetMurrelToken(std::move(done)); },
            .accept = SyncAccept::Code200,
            .use = UseToken,
            .retry = {"ReRequestMurrelToken", kRetrySeconds, &Service::ReRequestMurrelToken},
        },
        .adRewardSingle{
            .name = "RequestAdRewardSingle",
            .send = [](Service&, NetCallback done) { Net().GetLuckyRewardInfo(1, 1, std::move(done)); },
            .into = &DataCache::singleInfo,
            .retry = {"ReRequestAdRewardSingle", kRetrySeconds, &Service::ReRequestAdRewardSingle},
            .untilStopped = true,
        },
        .adRewardPvp{
            .name = "RequestAdRewardPvp",
            .send = [](Service&,
                       NetCallback done) { Net().GetLuckyRewardInfo(0, PvpMatchId(), std::move(done)); },
            .into = &DataCache::pvpInfo,
            .retry = {"ReRequestAdRewardPvp", kRetrySeconds, &Service::ReRequestAdRewardPvp},
            .untilStopped = true,
        },
        .crossPromotion{
            .name = "RequestCrossPromotion",
            .send = [](Service&, NetCallback done) { Net().RequestCrossPromotion(std::move(done)); },
            .accept = SyncAccept::Code200Success,
            .use =
                [](Service& s, PlayAdsInfoData& ads, const NetResponse& response) {
                    // The service does the work itself and gives no result back, so a reply that
                    // got this far counts as taken.
                    s.OnGetCrossPromotion(ads, response);
                    return true;
                },
            .retry = {"RequestCrossPromotion", kPromotionRetrySeconds, &Service::RequestCrossPromotion},
            .loginExempt = true,
        },
        .asymmetricBoxInfo{
            .name = "GetAsymmetricBoxInfo",
            .send = [](Service&, NetCallback done) { Net().RequestAsymmetricBoxInfo(std::move(done)); },
            .accept = SyncAccept::Code200,
            .use = UseAsymmetricBoxes,
            .retry = {"GetAsymmetricBoxInfo", kRankRetrySeconds},
            .loginExempt = true,
        },
        .asymmetricMatchInfo{
            .name = "GetAsymmetricMatchInfo",
            .send = [](Service&, NetCallback done) { Net().RequestAsymmetricMatchInfo(std::move(done)); },
            .accept = SyncAccept::Code200,
            .use = UseAsymmetricArenas,
            .retry = {"GetAsymmetricMatchInfo", kRankRetrySeconds, &Service::GetAsymmetricMatchInfo},
            .loginExempt = true,
        },
    };
    return table;
}

}  // namespace game
