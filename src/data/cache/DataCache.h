#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "src/data/cache/AnnouncementData.h"
#include "src/data/cache/AsymmetricBoxInfo.h"
#include "src/data/cache/AsymmetricMatchInfo.h"
#include "src/data/cache/BonusData.h"
#include "src/data/cache/CareerData.h"
#include "src/data/cache/CashShopData.h"
#include "src/data/cache/ChallengeRecordWrapper.h"
#include "src/data/cache/DailyData.h"
#include "src/data/cache/EmailListData.h"
#include "src/data/cache/EntryCondom.h"
#include "src/data/cache/FreeBoxData.h"
#include "src/data/cache/HalloweenBoxList.h"
#include "src/data/cache/LadderRule.h"
#include "src/data/cache/LuckyWheelData.h"
#include "src/data/cache/MysteryInfoNetData.h"
#include "src/data/cache/PvpBoxData.h"
#include "src/data/cache/RandomGiftData.h"
#include "src/data/cache/RankData.h"
#include "src/data/cache/RankLevelData.h"
#include "src/data/cache/RewardBox.h"
#include "src/data/cache/RewardCashInfo.h"
#include "src/data/cache/RewardData.h"
#include "src/data/cache/ShopCardsData.h"
#include "src/data/cache/SpecialDataList.h"
#include "src/data/cache/StarInfoData.h"
#include "src/data/player/IpData.h"
#include "src/data/player/LoginType.h"
#include "src/data/records/AdCoinConfig.h"
#include "src/data/records/AdCoinConfigList.h"
#include "src/data/records/AdLimitData.h"
#include "src/data/records/PlayAdsInfoData.h"

namespace game {

// What the game server and its neighbours have sent during this run, in memory only: rankings and ladder,
// boxes, shop offers, mail, bonus and gift state, arena lists, ad configuration, the public address,
// cross-promotion entries and the recorded-opponent arenas. The sync service and the login reply fill it;
// windows read it and write their own records. An absent optional means no reply yet. One instance, made on
// first use and never destroyed; main thread, no locks.
class DataCache {
public:
    // Credits one reward item that is neither coins nor cash: (item id, count, show the new-item dot).
    using ItemCredit = std::function<void(int itemId, int count, bool showDot)>;

    static constexpr int kCoinItem = 800;
    static constexpr int kCashItem = 900;
    static constexpr int kFixedHeads = 16;  // heads 0 to 15 are always unlocked
    static constexpr const char* kDefaultApkUrl = "https://download.verararo.invalid/verararo.apk";

    static DataCache& Instance();

    LoginType loginType = LoginType::LoginCustom;
    std::optional<RankLevelData> rankLevelData;     // "realtime"; cleared at relogin and disconnect
    std::optional<RankLevelData> rankCheckOutData;  // "checkout"; cleared at relogin and disconnect
    std::optional<RankData> globalData;
    std::optional<RankData> nationalData;
    int rankGlobalDot = 0;
    int rankNationalDot = 0;
    bool UnlockJustNow = false;  // the ladder has just opened; the rank page clears it
    std::optional<DailyData> dailyData;
    std::optional<LuckyWheelData> wheelData;
    std::optional<CareerData> careerData;
    std::optional<FreeBoxData> freeBoxData;
    std::optional<FreeBoxData> masterBoxData;
    std::optional<std::vector<PvpBoxData>> PVPBoxs;
    std::optional<StarInfoData> starData;
    std::optional<SpecialDataList> specialDataList;
    std::optional<HalloweenBoxList> halloweenBoxList;
    std::optional<EntryCondom> entryData;         // 1v1 arenas
    std::optional<EntryCondom> huntingEntryData;  // hunting arenas
    std::vector<int> openAniList;                 // indices of 1v1 arenas just unlocked
    std::vector<int> huntingOpenAniList;
    std::optional<std::vector<CashShopData>> cashData;
    std::optional<std::vector<ShopCardsData>> cardData;
    bool normalAnnoucementPoped = false;
    std::optional<AnnouncementData> announcementData;
    std::optional<BonusData> bonusData;
    bool bonus = false;  // free coins can be claimed now
    std::optional<RandomGiftData> randomData;
    int unreadEmails = 0;
    std::optional<EmailListData> inboxData;
    std::vector<std::string> readEmails;  // read here, not reported yet
    std::vector<RewardBox> newBoxes;      // waiting for the home screen's fly-in
    std::optional<ChallengeRecordWrapper> challengeData;
    bool popup = false;
    bool popup_theme = false;
    bool popup_normal = false;
    bool doubleTip = false;
    int special_time = -1;
    bool day_active = false;
    int spinResetTime = 0;  // seconds
    std::vector<int> unlockFrames;
    std::vector<int> unlockHeads;
    int ladder_level = -1;  // -1: the ladder is still locked for this player
    std::optional<LadderRule> currentRule;
    std::optional<std::vector<LadderRule>> rules;  // indexed by ladder level
    int LadderReceiveStatus = 0;
    std::optional<std::string> current_week;
    std::optional<AdLimitData> AdData;
    std::optional<AdCoinConfigList> AdCoinData;
    std::optional<RewardCashInfo> singleInfo;
    std::optional<RewardCashInfo> pvpInfo;
    std::optional<IpData> IPData;  // the last successful address lookup
    std::optional<MysteryInfoNetData> mysteryInfo;
    PlayAdsInfoData playAdsInfoData;
    bool isLoadPlayOver = false;
    std::optional<std::vector<AsymmetricMatchInfo>> asymmetricMatchInfo;
    std::optional<std::vector<AsymmetricBoxInfo>> asymmetricBoxInfos;
    std::string apkUrl = kDefaultApkUrl;

    // The mystery shop's red-dot counters, recomputed by CheckDot; the mystery shop reads them.
    int boxDot = 0;
    int cardDot = 0;
    int rewardDot = 0;

    // Where equipment rewards go. Until one is set such a reward is logged as an error and not credited.
    static void SetItemCredit(ItemCredit credit);

    bool ShouldPopRewardSingle() const;
    bool ShouldPopRewardPvp() const;
    // The first tier whose last bound is at least the coin balance, else the last tier. Without tiers: a
    // default tier and an error line.
    AdCoinConfig GetMyConfig() const;

    // Stores the level and rules and recomputes the heads and frames they unlock (heads 0 to 15 and frame 0
    // always). Absent rules keep the current rule; a level past the rules is logged and leaves no current
    // rule and only the fixed unlocks.
    void CalLadderRule(int current, const std::vector<LadderRule>& rule);
    void CalLadderRule(int current, const std::optional<std::vector<LadderRule>>& rule);
    void UnlockLadder();

    int HaveNewBox() const { return static_cast<int>(newBoxes.size()); }
    bool IsInNewBox(int pos) const;

    // Mail bookkeeping after the server has accepted the change. Without an inbox each logs and does
    // nothing (returns nothing).
    void DeleteEmail(const std::string& id);  // sends "Msg_EmailDelete" with the id
    void DeleteEmails(const std::vector<std::string>& ids);
    std::vector<std::string> GenarateDeletAbleEmail() const;
    int GenarateUnreadEmailNumber() const;
    std::vector<std::string> GenarateAllRewardEmail() const;
    // Claims every attachment: merged by item id in order of first appearance, credited with the counters
    // changing at once.
    std::vector<RewardData> GetAllReward();
    // Credits the given rewards the same way (CD-key rewards).
    void GetAllReward(const std::vector<RewardData>& list);
    void ReadEmail(const std::string& id);
    void ClearReadEamilChache() { readEmails.clear(); }
    // Claims one mail's attachment; coins and cash without the immediate counter change (the caller
    // animates them).
    std::vector<RewardData> GetEmailReward(const std::string& id);

    // Queue the arenas that `data` unlocks against the cached list, by position; nothing without a cached
    // list. Call before storing `data`.
    void CheckEntryOpenAni(const EntryCondom& data);
    void CheckHuntingOpenAni(const EntryCondom& data);
    void SetVideoState();
    // Without a mystery-shop record the counters are 0 and an error is logged.
    void CheckDot();
    // Marks a mystery-shop tab seen (1 boxes, 2 cards, 3 career bonus): the cards tab sets the record's
    // `isCardRefresh`; the bonus tab, while the bonus is not bought, makes the claimable rows' ids the seen
    // ones (none claimable: the record stays). Tabs 2 and 3 then count again and store the record.
    void ChangeDot(int tab);

    int GetAsymmetricMatchInfoIndex(int id) const;
    std::optional<AsymmetricMatchInfo> GetAsymmetricMatchInfoById(int id) const;
    std::optional<AsymmetricBoxInfo> GetAsymmetricBoxInfoById(int id) const;

    // The clear sets: logout (back to the login screen); relogin and disconnect; an accepted login, before
    // the login reply fills its fields.
    void ClearAtLogout();
    void ClearAtReloginOrDisconnect();
    void ClearAtLogin();

private:
    void Credit(const std::vector<RewardData>& rewards, bool UIChangeNow) const;
    void CheckOpenAni(const std::optional<EntryCondom>& cached, const EntryCondom& data,
                      std::vector<int>& queue, const char* prefix);
    bool HaveInbox(const char* operation) const;
};

}  // namespace game
