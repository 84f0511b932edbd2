/*
 * Checks how DataCache derives state from records (ladder unlocks, coin tiers, mail rewards, arena
 * queues, shop dots) and which fields its clear methods reset. The usual path is to write records
 * straight into the public fields, call one method, then read back the fields, the user's
 * balances, the bus messages and the log. Cache and UserData are shared instances, and several
 * tests expect exact balances or log counts without setting them first, so each test has to begin
 * from a fresh state. The clear test works on local DataCache objects instead, driven by a
 * hand-written table of fields.
 */
#include <gtest/gtest.h>

#include "engine/core/WallClock.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "src/data/cache/DataCache.h"
#include "src/data/player/IPManager.h"
#include "src/data/player/UserData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/GameTest.h"

namespace game {
namespace {

using testing_support::BusRecorder;

LadderRule Rule(int head, int frame) {
    LadderRule rule;
    rule.head_id = head;
    rule.frame_id = frame;
    return rule;
}

EmailCellData Mail(std::string id, std::vector<RewardData> rewards, bool read = false) {
    EmailCellData mail;
    mail.id = std::move(id);
    mail.have_read = read;
    // Has to be read before the move on the next line, which can leave the parameter empty; every
    // mail would then seem to have no attachment.
    mail.have_attachment = !rewards.empty();
    mail.rewards = std::move(rewards);
    return mail;
}

// An arena is identified by its place in the vector, which is what the unlock checks compare and
// queue. Everything but the unlock flag keeps its default.
EntryCondom Arenas(std::vector<bool> unlocked) {
    std::vector<EntryData> arenas;
    for (bool u : unlocked) {
        EntryData arena;
        arena.is_unlock = u;
        arenas.push_back(arena);
    }
    return EntryCondom("200", "true", std::move(arenas));
}

// Both ends are included, so Range(0, 15) holds 16 ids. The result is empty when from is greater
// than to.
std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

class DataCacheTest : public testing_support::GameTest {
protected:
    // A reference to the shared instance, not a copy: code that reaches the cache through
    // Instance() sees what a test writes here.
    DataCache& cache = DataCache::Instance();
};

TEST_F(DataCacheTest, LadderRuleUnlocksHeadsAndFramesUpToTheLevel) {
    // The level is an index into this list, and all rules up to it count. Level 2 collects heads
    // 16, 17, 16 and frames 3, 0, 4; the repeated head 16 and the already owned frame 0 must not
    // be added twice, which gives heads 0 to 17 and frames 0, 3, 4.
    const std::vector<LadderRule> rules = {Rule(16, 3), Rule(17, 0), Rule(16, 4)};
    struct Case {
        int level;
        std::vector<int> heads;
        std::vector<int> frames;
        std::optional<int> currentHead;  // head of the current rule
    };
    std::vector<int> twoLevels = Range(0, 17);
    // The base set is heads 0 to 15 and frame 0. Level 3 runs right after level 2 and must fall
    // back to that base, so the lists are rebuilt on each call, not extended. Level 0 already
    // includes the first rule, while negative levels and levels past the end have no current rule.
    const Case cases[] = {
        {-1, Range(0, 15), {0}, std::nullopt}, {0, Range(0, 16), {0, 3}, 16},
        {2, twoLevels, {0, 3, 4}, 16},         {3, Range(0, 15), {0}, std::nullopt},  // past the rules
        {-2, Range(0, 15), {0}, std::nullopt},                                        // not a level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        cache.CalLadderRule(c.level, rules);
        EXPECT_EQ(cache.ladder_level, c.level);
        EXPECT_EQ(cache.unlockHeads, c.heads);
        EXPECT_EQ(cache.unlockFrames, c.frames);
        // Stops the test on a mismatch, because the current rule is dereferenced right after.
        ASSERT_EQ(cache.currentRule.has_value(), c.currentHead.has_value());
        if (c.currentHead) {
            EXPECT_EQ(cache.currentRule->head_id, *c.currentHead);
        }
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ladder level 3 has no rule among 3"));

    // Puts the rule with frame 4 in place first, so that the call without rules has something to
    // keep. The unlocked heads are not kept by that call: they drop back to the base set.
    cache.CalLadderRule(2, rules);
    cache.CalLadderRule(1, std::optional<std::vector<LadderRule>>());
    EXPECT_EQ(cache.currentRule->frame_id, 4) << "absent rules keep the current rule";
    EXPECT_EQ(cache.unlockHeads, Range(0, 15));

    // UnlockLadder takes no arguments and works from the stored rules, so they must be in the
    // cache beforehand. It ends on level 0, where the first rule adds frame 3 to frame 0.
    cache.rules = rules;
    cache.UnlockLadder();
    EXPECT_TRUE(cache.UnlockJustNow);
    EXPECT_EQ(cache.ladder_level, 0);
    EXPECT_EQ(cache.unlockFrames, (std::vector<int>{0, 3}));
}

TEST_F(DataCacheTest, VideoCoinTierIsTheFirstWhoseUpperBoundCoversTheBalance) {
    AdCoinConfigList tiers;
    tiers.config.push_back({{0, 1000}, 10, 0, 0});
    tiers.config.push_back({{1001, 5000}, 20, 0, 0});
    cache.AdCoinData = tiers;
    // Upper bounds are inclusive: 1000 coins still get the span 10, and 1001 get 20. A balance of
    // 9000 lies above both tiers and falls to the last one.
    const std::tuple<int64_t, int> cases[] = {{0, 10}, {1000, 10}, {1001, 20}, {5000, 20}, {9000, 20}};
    for (const auto& [coins, span] : cases) {
        UserData::GetInstance().coin = coins;
        EXPECT_EQ(cache.GetMyConfig().reward_span, span) << coins << " coins";
    }
    // A default tier has an empty range, and placed first it is met before any usable one. Reading
    // its upper bound would go past the end, so it must be skipped in favour of the tier from 0 to
    // 1000.
    cache.AdCoinData->config.insert(cache.AdCoinData->config.begin(), AdCoinConfig{});
    UserData::GetInstance().coin = 0;
    EXPECT_EQ(cache.GetMyConfig().reward_span, 10) << "a tier without bounds is skipped";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "tier 0 has no range"));
    // An empty list and an absent list both give a default config, and each logs its own line,
    // which makes up the count of 2 below.
    cache.AdCoinData = AdCoinConfigList{};
    EXPECT_EQ(cache.GetMyConfig().reward_span, 0);
    cache.AdCoinData.reset();
    EXPECT_TRUE(cache.GetMyConfig().range.empty());
    EXPECT_EQ(log.Count("no video-coin tiers"), 2u);
}

TEST_F(DataCacheTest, GetAllRewardMergesEqualItemsAndCreditsThemAtOnce) {
    std::vector<std::tuple<int, int, bool>> items;
    // Items that are neither coins nor cash are credited through this callback. Recording its
    // calls shows that 10101 takes this way, while 800 and 900 go to the balances and must not
    // appear here.
    DataCache::SetItemCredit([&](int id, int count, bool dot) { items.emplace_back(id, count, dot); });
    cache.inboxData = EmailListData{
        {Mail("a", {{800, 100}}), Mail("b", {{10101, 1}, {800, 100}}), Mail("c", {}), Mail("d", {{900, 5}})}};
    // Mail c is listed as read here although its own have_read is false. It carries no reward, so
    // claiming must leave both untouched.
    cache.readEmails = {"c"};
    UserData::GetInstance().coin = 50;
    BusRecorder coins({MessageDefine::Msg_CoinUpdate});

    const std::vector<RewardData> got = cache.GetAllReward();
    // Equal ids are merged in order of first appearance: 800 comes from mails a and b as 100 + 100
    // = 200, followed by 10101 and 900. The coin balance goes from 50 to 250.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(std::make_pair(got[0].item_id, got[0].count), std::make_pair(800, 200));
    EXPECT_EQ(std::make_pair(got[1].item_id, got[1].count), std::make_pair(10101, 1));
    EXPECT_EQ(std::make_pair(got[2].item_id, got[2].count), std::make_pair(900, 5));
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 250);
    EXPECT_EQ(UserData::GetInstance().GetCash(), 5);
    // Two mails hold coins, yet only one message goes out, because the credit happens after
    // merging. Its bool payload tells whether the counters change immediately.
    ASSERT_EQ(coins.Count(), 1u);
    EXPECT_TRUE(*coins.Messages()[0].As<bool>()) << "counters change at once";
    EXPECT_EQ(items, (std::vector<std::tuple<int, int, bool>>{{10101, 1, true}}));
    for (const EmailCellData& mail : cache.inboxData->list) {
        EXPECT_FALSE(mail.have_attachment) << mail.id;
        EXPECT_EQ(mail.have_read, mail.id != "c") << mail.id;
    }
    EXPECT_EQ(cache.inboxData->list.size(), 4u) << "mails stay";
    EXPECT_EQ(cache.readEmails, std::vector<std::string>{"c"});

    // An explicit reward list is credited without going through the inbox and adds to what is
    // there: cash 5 + 10 = 15, coins 250 + 1 = 251.
    cache.GetAllReward({{900, 10}, {800, 1}});
    EXPECT_EQ(UserData::GetInstance().GetCash(), 15);
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 251);
}

TEST_F(DataCacheTest, GetEmailRewardCreditsWithoutTheImmediateCounterChange) {
    cache.inboxData = EmailListData{{Mail("a", {{800, 30}}), Mail("b", {})}};
    BusRecorder coins({MessageDefine::Msg_CoinUpdate});
    const auto got = cache.GetEmailReward("a");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 30);
    ASSERT_EQ(coins.Count(), 1u);
    EXPECT_FALSE(*coins.Messages()[0].As<bool>());
    // The first claim used up the attachment, so a second one returns nothing and, as the last
    // check shows, credits nothing.
    EXPECT_TRUE(cache.GetEmailReward("a").empty()) << "claimed once";
    EXPECT_TRUE(cache.GetEmailReward("b").empty());
    // Asking for the reward of a single mail marks it read even when it has none, unlike
    // GetAllReward, which passes over such mails.
    EXPECT_TRUE(cache.inboxData->list[1].have_read);
    EXPECT_TRUE(cache.GetEmailReward("missing").empty());
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 30);
}

TEST_F(DataCacheTest, EquipmentRewardsWithoutACreditAreLoggedNotLost) {
    // Relies on no item credit being set at this point; with a callback in place the item would go
    // there and the error would not be logged.
    cache.GetAllReward({{10101, 2}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "reward item 10101 x2 not added"));
}

TEST_F(DataCacheTest, ReadingAndDeletingMailKeepsTheBookkeeping) {
    cache.inboxData = EmailListData{{Mail("a", {}), Mail("b", {{800, 1}}), Mail("c", {})}};
    // Reading is recorded once per mail: the repeated a must not be listed twice, and an id that
    // is not in the inbox must not be listed at all.
    cache.ReadEmail("a");
    cache.ReadEmail("a");
    cache.ReadEmail("zzz");
    EXPECT_EQ(cache.readEmails, std::vector<std::string>{"a"});
    EXPECT_TRUE(cache.inboxData->list[0].have_read);
    EXPECT_EQ(cache.GenarateUnreadEmailNumber(), 2);
    // A mail can be deleted when it has nothing left to claim, whether read or not. The unread c
    // is therefore included, while b is held back by its 800 reward.
    EXPECT_EQ(cache.GenarateDeletAbleEmail(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(cache.GenarateAllRewardEmail(), std::vector<std::string>{"b"});

    BusRecorder deleted({MessageDefine::Msg_EmailDelete});
    // The unknown id is passed over without a message, so just the deletion of a is announced. Its
    // id must also leave readEmails, or the list would keep naming a mail that is gone.
    cache.DeleteEmails({"a", "nope"});
    ASSERT_EQ(deleted.Count(), 1u);
    EXPECT_EQ(*deleted.Messages()[0].As<std::string>(), "a");
    EXPECT_TRUE(cache.readEmails.empty());
    cache.DeleteEmail("c");
    ASSERT_EQ(cache.inboxData->list.size(), 1u);
    EXPECT_EQ(cache.inboxData->list[0].id, "b");
    EXPECT_EQ(deleted.Count(), 2u);
}

TEST_F(DataCacheTest, MailOperationsWithoutAnInboxAreLoggedAndChangeNothing) {
    BusRecorder deleted({MessageDefine::Msg_EmailDelete});
    EXPECT_EQ(cache.GenarateUnreadEmailNumber(), 0);
    cache.ReadEmail("a");
    cache.DeleteEmail("a");
    EXPECT_TRUE(cache.GetAllReward().empty());
    EXPECT_TRUE(cache.GetEmailReward("a").empty());
    EXPECT_TRUE(cache.GenarateDeletAbleEmail().empty());
    EXPECT_TRUE(cache.readEmails.empty());
    EXPECT_TRUE(deleted.Empty());
    EXPECT_FALSE(cache.inboxData.has_value());
    // Six mail calls were made above but five lines are expected, so at least one of them answers
    // without logging. A new call in this test may change the count.
    EXPECT_EQ(log.Count("no inbox received yet"), 5u);
}

TEST_F(DataCacheTest, NewlyUnlockedArenasAreQueuedByPosition) {
    struct Case {
        std::optional<std::vector<bool>> cached;
        std::vector<bool> next;
        std::vector<int> queued;
    };
    // The queue holds positions, and only a change from locked to unlocked adds one. Going from
    // {false, false, true} to {true, false, true} queues 0 but not 2, which was already open.
    // Locking an arena again queues nothing.
    const Case cases[] = {
        {std::nullopt, {true, true}, {}},  // the first list of a login animates nothing
        {std::vector<bool>{false, false, true}, {true, false, true}, {0}},
        {std::vector<bool>{false, false, false}, {true, true, false}, {0, 1}},
        {std::vector<bool>{true, false}, {false, false}, {}},
        {std::vector<bool>{false, false, false}, {false, true}, {1}},  // shorter: compared as far as it goes
    };
    for (const Case& c : cases) {
        // The hunting and the 1v1 arenas have separate lists and queues, so each case runs against
        // both, and the other queue must stay empty.
        for (bool hunting : {false, true}) {
            SCOPED_TRACE(std::to_string(&c - cases) + (hunting ? " hunting" : " 1v1"));
            // The shared cache lives on from pass to pass, so positions left in either queue could
            // be mistaken for results of this one.
            cache.openAniList.clear();
            cache.huntingOpenAniList.clear();
            // Assigned below even when it holds nothing, so that a case without a cached list
            // really removes the list left by the previous pass.
            std::optional<EntryCondom> cached;
            if (c.cached) cached = Arenas(*c.cached);
            (hunting ? cache.huntingEntryData : cache.entryData) = cached;
            if (hunting) {
                cache.CheckHuntingOpenAni(Arenas(c.next));
            } else {
                cache.CheckEntryOpenAni(Arenas(c.next));
            }
            EXPECT_EQ(hunting ? cache.huntingOpenAniList : cache.openAniList, c.queued);
            EXPECT_TRUE((hunting ? cache.openAniList : cache.huntingOpenAniList).empty());
        }
    }
    EXPECT_TRUE(log.Contains("CheckEntryOpenAni-------------------------1"));
    EXPECT_TRUE(log.Contains("CheckHuntingOpenAni-------------------------1"));
    // Stems from the last case, where three cached arenas meet a new list of two. Position 1 is
    // still compared and queued; position 2 has no counterpart.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "arenas past the new list are not compared"));
}

TEST_F(DataCacheTest, VideoStateFollowsTheArenaCooldownMarker) {
    cache.SetVideoState();  // nothing cached: nothing to do
    EntryCondom list = Arenas({true, true, true, true});
    // Only -100 closes the video. The cooldown of -1 is expected to be open just like 0 and 30, so
    // the check must test for that one value and not for the sign.
    const int cooldowns[] = {-100, 0, -1, 30};
    for (int i = 0; i < 4; ++i) list.data[i]->ad_cd = cooldowns[i];
    cache.entryData = list;
    cache.SetVideoState();
    std::vector<bool> open;
    for (const auto& arena : cache.entryData->data) open.push_back(arena->isVideoOpen);
    EXPECT_EQ(open, (std::vector<bool>{false, true, true, true}));
}

TEST_F(DataCacheTest, MysteryDotsCountReadyBoxesUnboughtCardsAndNewBonuses) {
    MysteryInfoNetData info;
    info.boxesList.items = {{1, 0}, {1, -1}, {1, 5}, {2, 0}};
    // A single bought card is enough to bring the card dot to 0, even with an unbought one beside
    // it. Once only the unbought card is left, the dot becomes 1.
    info.cardsList.items = {{false}, {true}};
    info.bonusList.items = {{4, 1}, {5, 1}, {6, 0}};
    cache.mysteryInfo = info;
    // Of the bonus rows, 4 and 5 have status 1 and 6 does not. Row 5 is already recorded as seen,
    // which leaves row 4 and a dot of 1.
    UserData::GetInstance().mysteryDot.rewardIds = {5};
    cache.CheckDot();
    EXPECT_EQ(std::make_tuple(cache.boxDot, cache.cardDot, cache.rewardDot), std::make_tuple(2, 0, 1));

    cache.mysteryInfo->cardsList.items = {{false}};
    cache.CheckDot();
    EXPECT_EQ(cache.cardDot, 1);
    cache.mysteryInfo->cardsList.items.clear();
    UserData::GetInstance().mysteryDot.isCardRefresh = true;
    cache.CheckDot();
    EXPECT_EQ(cache.cardDot, 0);

    // The box and reward dots are still above 0 here, so this shows that a missing record resets
    // the counts instead of leaving the old ones.
    cache.mysteryInfo.reset();
    cache.CheckDot();
    EXPECT_EQ(std::make_tuple(cache.boxDot, cache.cardDot, cache.rewardDot), std::make_tuple(0, 0, 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no mystery-shop record"));
}

TEST_F(DataCacheTest, ChangeDotMarksTheCardAndBonusTabsSeenAndStoresTheRecord) {
    struct Case {
        const char* name;
        int tab;
        bool bought;
        std::vector<int> statuses;  // rows 4, 5, 6
        bool cardsSeen;
        std::vector<int> rewardIds;
        bool stored;
    };
    // Opening the bonus tab replaces the seen ids with the rows of status 1: statuses {1, 0, 1}
    // for rows 4 to 6 give {4, 6}. With no such row, or with the bonus bought, the old ids stay,
    // but the record is still written. The boxes tab marks nothing and writes nothing.
    const Case cases[] = {
        {"boxes tab", 1, false, {1, 0, 1}, false, {9}, false},
        {"cards tab", 2, false, {1, 0, 1}, true, {9}, true},
        {"bonus tab: claimable rows, in row order", 3, false, {1, 0, 1}, false, {4, 6}, true},
        {"bonus tab: none claimable", 3, false, {0, 2, 0}, false, {9}, true},
        {"bonus tab: bought", 3, true, {1, 0, 1}, false, {9}, true},
    };
    int player = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserData& user = UserData::GetInstance();
        user.user_id = "p" + std::to_string(++player);  // a record file of its own
        // Id 9 is not among rows 4 to 6, so finding it afterwards proves that the seen ids were
        // left alone.
        user.mysteryDot = {engine::WallClock::NowUnixSeconds(), false, {9}};
        MysteryInfoNetData info;
        info.cardsList.items = {{false}};
        info.bonusList.isBuy = c.bought;
        for (int i = 0; i < 3; ++i) info.bonusList.items.push_back({4 + i, c.statuses[static_cast<size_t>(i)]});
        cache.mysteryInfo = info;
        // Gives the card dot its value from before the tab is opened, which the tabs other than
        // cards must leave unchanged.
        cache.CheckDot();
        const int cardDot = cache.cardDot;
        cache.ChangeDot(c.tab);
        EXPECT_EQ(user.mysteryDot.isCardRefresh, c.cardsSeen);
        EXPECT_EQ(user.mysteryDot.rewardIds, c.rewardIds);
        EXPECT_EQ(cache.cardDot, c.cardsSeen ? 0 : cardDot) << "counted again after marking";
        // Wiped before reading, so that whatever comes back can only be from the stored record.
        // For the boxes tab nothing was stored, and the ids stay empty.
        user.mysteryDot = {};
        user.ReadMyseteryDotRecord();
        EXPECT_EQ(user.mysteryDot.rewardIds, c.stored ? c.rewardIds : std::vector<int>{}) << "as stored";
    }
}

TEST_F(DataCacheTest, LookUpsWithoutTheirRecordsAnswerNothing) {
    EXPECT_EQ(cache.GetAsymmetricMatchInfoIndex(1), -1);
    EXPECT_FALSE(cache.GetAsymmetricBoxInfoById(1).has_value());
    EXPECT_EQ(IPManager::GetIP(), "");
    EXPECT_FALSE(cache.ShouldPopRewardSingle());
    // The ids 7 and 9 differ from their positions 0 and 1, so a lookup that mixed up id and index
    // would fail. An index of -1 means not found.
    cache.asymmetricMatchInfo = std::vector<AsymmetricMatchInfo>{{7, 0, 0, 0, {}}, {9, 1, 0, 0, {}}};
    cache.asymmetricBoxInfos = std::vector<AsymmetricBoxInfo>{{3, 10, "5", 0, 0, 0, 0, 0}};
    EXPECT_EQ(cache.GetAsymmetricMatchInfoIndex(9), 1);
    EXPECT_EQ(cache.GetAsymmetricMatchInfoById(9)->scene_id, 1);
    EXPECT_EQ(cache.GetAsymmetricBoxInfoById(3)->cash, 10);
    // Both records carry the same amount and differ only in the flag, so the flag alone decides
    // about the popup. An absent record counts as no, as checked above.
    cache.singleInfo = RewardCashInfo{true, 5};
    cache.pvpInfo = RewardCashInfo{false, 5};
    EXPECT_TRUE(cache.ShouldPopRewardSingle());
    EXPECT_FALSE(cache.ShouldPopRewardPvp());
    // IsInNewBox goes by the first number of the entry: 2 is found, while 1, the second number, is
    // not.
    cache.newBoxes = {{2, 1}};
    EXPECT_EQ(cache.HaveNewBox(), 1);
    EXPECT_TRUE(cache.IsInNewBox(2));
    EXPECT_FALSE(cache.IsInNewBox(1));
}

// Every field of the cache: how to give it a value other than its first, and whether it holds its first.
struct Field {
    // Compared with the names in the clear test's sets, so the spelling must be the same in both
    // places.
    const char* name;
    std::function<void(DataCache&)> fill;
    std::function<bool(const DataCache&)> initial;
};

// For an optional, the first state is simply being absent. Even a default T{} therefore counts as
// filled, and most entries need no value of their own.
template <class T>
Field Opt(const char* name, std::optional<T> DataCache::*member, T value = T{}) {
    return {name, [member, value](DataCache& c) { c.*member = value; },
            [member](const DataCache& c) { return !(c.*member).has_value(); }};
}

template <class T>
Field Val(const char* name, T DataCache::*member, T value) {
    // Taken from a newly built DataCache, so no default is repeated in the table and a changed
    // default is followed automatically. The type needs a working == for the comparison.
    const T first = DataCache().*member;
    return {name, [member, value](DataCache& c) { c.*member = value; },
            [member, first](const DataCache& c) { return c.*member == first; }};
}

// The table is written by hand, so a new cache field is covered by the clear test only once it
// gets an entry here. newBoxes is judged by being empty and playAdsInfoData by isOpen alone, so
// its other content is not watched.
std::vector<Field> AllFields() {
    using C = DataCache;
    return {
        Val("loginType", &C::loginType, LoginType::LoginFacebook),
        Opt("rankLevelData", &C::rankLevelData),
        Opt("rankCheckOutData", &C::rankCheckOutData),
        Opt("globalData", &C::globalData),
        Opt("nationalData", &C::nationalData),
        Val("rankGlobalDot", &C::rankGlobalDot, 1),
        Val("rankNationalDot", &C::rankNationalDot, 1),
        Val("UnlockJustNow", &C::UnlockJustNow, true),
        Opt("dailyData", &C::dailyData),
        Opt("wheelData", &C::wheelData),
        Opt("careerData", &C::careerData),
        Opt("freeBoxData", &C::freeBoxData),
        Opt("masterBoxData", &C::masterBoxData),
        Opt("PVPBoxs", &C::PVPBoxs),
        Opt("starData", &C::starData),
        Opt("specialDataList", &C::specialDataList),
        Opt("halloweenBoxList", &C::halloweenBoxList),
        Opt("entryData", &C::entryData),
        Opt("huntingEntryData", &C::huntingEntryData),
        Val("openAniList", &C::openAniList, std::vector<int>{1}),
        Val("huntingOpenAniList", &C::huntingOpenAniList, std::vector<int>{1}),
        Opt("cashData", &C::cashData),
        Opt("cardData", &C::cardData),
        Val("normalAnnoucementPoped", &C::normalAnnoucementPoped, true),
        Opt("announcementData", &C::announcementData),
        Opt("bonusData", &C::bonusData),
        Val("bonus", &C::bonus, true),
        Opt("randomData", &C::randomData),
        Val("unreadEmails", &C::unreadEmails, 3),
        Opt("inboxData", &C::inboxData),
        Val("readEmails", &C::readEmails, std::vector<std::string>{"m"}),
        {"newBoxes",
         [](C& c) {
             c.newBoxes = {{1, 1}};
         },
         [](const C& c) { return c.newBoxes.empty(); }},
        Opt("challengeData", &C::challengeData),
        Val("popup", &C::popup, true),
        Val("popup_theme", &C::popup_theme, true),
        Val("popup_normal", &C::popup_normal, true),
        Val("doubleTip", &C::doubleTip, true),
        Val("special_time", &C::special_time, 5),
        Val("day_active", &C::day_active, true),
        Val("spinResetTime", &C::spinResetTime, 60),
        Val("unlockFrames", &C::unlockFrames, std::vector<int>{0, 3}),
        Val("unlockHeads", &C::unlockHeads, std::vector<int>{0}),
        Val("ladder_level", &C::ladder_level, 2),
        Opt("currentRule", &C::currentRule),
        Opt("rules", &C::rules),
        Val("LadderReceiveStatus", &C::LadderReceiveStatus, 1),
        Opt("current_week", &C::current_week, std::string("12")),
        Opt("AdData", &C::AdData),
        Opt("AdCoinData", &C::AdCoinData),
        Opt("singleInfo", &C::singleInfo),
        Opt("pvpInfo", &C::pvpInfo),
        Opt("IPData", &C::IPData),
        Opt("mysteryInfo", &C::mysteryInfo),
        {"playAdsInfoData", [](C& c) { c.playAdsInfoData.isOpen = true; },
         [](const C& c) { return !c.playAdsInfoData.isOpen; }},
        Val("isLoadPlayOver", &C::isLoadPlayOver, true),
        Opt("asymmetricMatchInfo", &C::asymmetricMatchInfo),
        Opt("asymmetricBoxInfos", &C::asymmetricBoxInfos),
        Val("apkUrl", &C::apkUrl, std::string("https://other.test/a.apk")),
        Val("boxDot", &C::boxDot, 1),
        Val("cardDot", &C::cardDot, 1),
        Val("rewardDot", &C::rewardDot, 1),
    };
}

TEST_F(DataCacheTest, ClearSetsMatchLogoutReloginDisconnectAndLogin) {
    const std::set<std::string> logout = {
        "dailyData", "day_active", "randomData", "normalAnnoucementPoped", "announcementData", "inboxData"};
    std::set<std::string> relogin = logout;
    // These come on top of everything logout clears. The 1v1 arenas in entryData are dropped here,
    // but huntingEntryData is not in the set and has to survive.
    relogin.insert({"halloweenBoxList", "newBoxes", "rankCheckOutData", "rankLevelData", "entryData"});
    const std::set<std::string> login = {"dailyData"};
    const std::tuple<const char*, std::function<void(DataCache&)>, std::set<std::string>> cases[] = {
        {"logout", [](DataCache& c) { c.ClearAtLogout(); }, logout},
        {"relogin or disconnect", [](DataCache& c) { c.ClearAtReloginOrDisconnect(); }, relogin},
        {"login", [](DataCache& c) { c.ClearAtLogin(); }, login},
    };
    const std::vector<Field> fields = AllFields();
    for (const auto& [when, clear, expected] : cases) {
        SCOPED_TRACE(when);
        // A separate object for each case keeps the shared cache out of this and stops one clear
        // method from affecting the next case.
        DataCache filled;
        for (const Field& f : fields) {
            f.fill(filled);
            // A fill equal to the first value would make the field look cleared from the start,
            // and the comparison below would prove nothing.
            ASSERT_FALSE(f.initial(filled)) << f.name << " is not changed by its fill";
        }
        clear(filled);
        for (const Field& f : fields) {
            // Works in both directions: a field in the set must be back at its first value, and
            // any other must still hold its fill. A clear method that removes too much fails just
            // like one that removes too little.
            EXPECT_EQ(f.initial(filled), expected.count(f.name) > 0) << f.name;
        }
    }
}

}  // namespace
}  // namespace game
