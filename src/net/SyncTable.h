#pragma once

#include <optional>
#include <string>
#include <vector>

#include "src/data/cache/AsymmetricBoxInfo.h"
#include "src/data/cache/AsymmetricMatchInfo.h"
#include "src/data/cache/BonusData.h"
#include "src/data/cache/BoxDataCondom.h"
#include "src/data/cache/CashShopData.h"
#include "src/data/cache/ChallengeRecordWrapper.h"
#include "src/data/cache/DailyData.h"
#include "src/data/cache/EmailListData.h"
#include "src/data/cache/HalloweenBoxList.h"
#include "src/data/cache/RandomGiftData.h"
#include "src/data/cache/RankData.h"
#include "src/data/cache/RankLevelData.h"
#include "src/data/cache/RewardCashInfo.h"
#include "src/data/cache/ShopCardsData.h"
#include "src/data/cache/SpecialDataList.h"
#include "src/data/cache/StarInfoData.h"
#include "src/data/records/AdLimitData.h"
#include "src/data/records/PlayAdsInfoData.h"
#include "src/data/replies/NetResponse.h"
#include "src/data/store/JsonMapper.h"
#include "src/net/NetCallback.h"
#include "src/platform/ads/ConditionList.h"

namespace game {

class BackgroundDownload;
class DataCache;

// `data` of the payment partner's token reply.
struct TokenWrapper {
    std::string token;
    void Map(JsonMapper::Reader& r) { r.Field("token", token); }
};

// Which replies a fetch rule uses. A transport error is never used.
enum class SyncAccept {
    AnyReply,        // every reply is answered; only a success code with readable data is stored
    Code200,         // code "200" with readable data, else the rule fails
    Success,         // success "true" with readable data, else the rule fails
    Code200Success,  // both, else the rule fails
    Delivered,       // every reply; its data is not read
};

// One row of the sync service's fetch table, run by its generic job (BackgroundDownload::Fetch): the login
// guard, the request, the reply read as SyncReply<T>, then its use (stored `into` the cache, or handed to
// the rule's own steps `use`, whose result is the answer's value) or its refusal (logged), the answer, and
// after a failure the retry or the answer false. Rows live in the table for the whole run.
template <class T>
struct SyncRule {
    // A delayed call of the named step, on game time, without limit; without `again` the rule is fetched
    // again (its guard included).
    struct Retry {
        const char* step = nullptr;
        float seconds = 0;
        void (BackgroundDownload::*again)() = nullptr;
    };

    const char* name;  // the rule's handler, in the log
    void (*send)(BackgroundDownload& service, NetCallback done);
    SyncAccept accept = SyncAccept::AnyReply;
    std::optional<T> DataCache::*into = nullptr;
    bool (*use)(BackgroundDownload& service, T& data, const NetResponse& response) = nullptr;
    const char* answer = nullptr;  // the completion message
    Retry retry{};
    bool loginExempt = false;
    JsonMapper::Mode mode = JsonMapper::Mode::Plain;
    bool whole = false;             // the data is the whole reply record, not its member "data"
    bool untilStopped = false;      // retried only while BackgroundDownload::goon
    const char* refusal = nullptr;  // a refused reply is logged as this error with its code; no retry
    // After the answer, for every reply that did not fail.
    void (*after)(BackgroundDownload& service, const NetResponse& response) = nullptr;
};

// The fetch rules of BackgroundDownload, one row each, in the order of its registrations; the rows are
// written in BackgroundDownload::Table().
struct SyncTable {
    SyncRule<BoxData> boxInfo;
    SyncRule<StarInfoData> starInfo;
    SyncRule<std::string> levelInfo;
    SyncRule<EmailListData> inboxInfo;
    SyncRule<SpecialDataList> hotInfo;
    SyncRule<std::vector<CashShopData>> cashInfo;
    SyncRule<std::vector<ShopCardsData>> cardInfo;
    SyncRule<BonusData> bonusInfo;
    SyncRule<RankData> globalInfo;
    SyncRule<RandomGiftData> randomInfo;
    SyncRule<std::string> readEmail;
    SyncRule<ChallengeRecordWrapper> challengeCareer;
    SyncRule<HalloweenBoxList> hallowBoxInfo;
    SyncRule<ConditionList> interstitialConfig;
    SyncRule<DailyData> dailyInfo;
    SyncRule<RankData> nationalInfo;
    SyncRule<RankLevelData> rankInfo;
    SyncRule<RankLevelData> ladderInfo;
    SyncRule<AdLimitData> adLimit;
    SyncRule<TokenWrapper> murrelToken;
    SyncRule<RewardCashInfo> adRewardSingle;
    SyncRule<RewardCashInfo> adRewardPvp;
    SyncRule<PlayAdsInfoData> crossPromotion;
    SyncRule<std::vector<AsymmetricBoxInfo>> asymmetricBoxInfo;
    SyncRule<std::vector<AsymmetricMatchInfo>> asymmetricMatchInfo;
};

}  // namespace game
