/*
 * Checks when InterstitialController lets an interstitial ad show and how it keeps its daily
 * counters. Counting methods add game events to OpData, UseRules chooses the rules for the
 * player's country, ShouldShowInterstitial weighs the counts against them, and Show records the
 * ad. The controller's state is static and OpData is also written to a file per user, so the
 * fixture fixes the clock and user id before it reads the record. Log lines are checked along with
 * results because they tell which condition refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FileStore.h"
#include "engine/core/Settings.h"
#include "engine/core/WallClock.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/shell/util/GameUtil.h"
#include "tests/src/platform/AdFixture.h"

namespace game {
namespace {

using IC = InterstitialController;

// 2026-06-15 12:00:00 UTC, a Monday, day 166 of the year.
constexpr int64_t kNoonMs = 1781524800000;
constexpr int64_t kDayMs = 86400000;

// Builds an open rule whose caps of 10 stay out of the way, so a test varies only what it is
// about. A show needs a count of at least first that also fits rate: with first 2 and rate 2, a
// count of 1 is too low, 2 passes and 3 is refused.
InterstitialCondition Rule(const char* situation, const char* limitation, int first, int rate) {
    InterstitialCondition con;
    con.country = "US";
    con.situation = situation;
    con.limitation = limitation;
    con.first_condition = first;
    con.rate = rate;
    con.stop_condition_video = 10;
    con.stop_condition_interstitial = 10;
    con.open = true;
    return con;
}

class InterstitialControllerTest : public AdFixture {
protected:
    // The clock and the user id must be set before ReadRecord, because the record's file name
    // holds the user id and its date is compared with today.
    void SetUp() override {
        AdFixture::SetUp();
        engine::WallClock::SetTimeZoneOffsetMinutes(0);
        engine::WallClock::SetFixed(kNoonMs);
        UserData::GetInstance().user_id = "u42";
        StartLoaded();
        IC::ReadRecord();
    }

    // Replacing AllConditions is not enough; SelectCondition then fills MyConditions, leaving out
    // rules for other countries.
    static void UseRules(std::vector<InterstitialCondition> rules) {
        IC::AllConditions = std::move(rules);
        IC::SelectCondition();
    }
    // The name follows the user id given in SetUp; change both together.
    std::string RecordPath() const { return dataDir + "/op_u42.txt"; }
    // Straight from the disk, once the writer thread has caught up.
    std::string RecordText() const {
        engine::FileStore::Flush();
        // A missing file gives empty text, not an error.
        std::ifstream in(RecordPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Waits for pending writes first, or a late one could replace this text. The temporary stream
    // closes at the end of the statement, so a following ReadRecord sees the whole text.
    void WriteStoredRecord(const std::string& text) const {
        engine::FileStore::Flush();
        std::ofstream(RecordPath()) << text;
    }
    // Uses offset 0 to match the time zone set in SetUp; otherwise the expected date could be a
    // day off.
    static std::string DateOf(int64_t ms) {
        return GameUtil::ConvertDateTimeString(engine::WallClock::ToCivil(ms, 0));
    }
    size_t InterstitialsShown() const { return Calls("ShowAd", kInterstitialId); }
};

// The rule adds up the counts of pages 2 and 3 and needs 2. One visit to page 2 gives 1, which is
// too few; a visit to page 3 makes it 2, which also fits rate 2.
TEST_F(InterstitialControllerTest, WorkedExampleShowsOnTheEquipmentTab) {
    UseRules({Rule(IC::PageSwitch, "2,3", 2, 2)});
    IC::CountPageSwitch(2);  // inbox
    EXPECT_FALSE(IC::ShouldShowInterstitial(IC::PageSwitch));
    EXPECT_TRUE(log.Contains("Mopub: 没达到首次播放次数条件"));

    IC::CountPageSwitch(3);  // equipment: counts [0,0,1,1,0,0], sum 2
    ASSERT_TRUE(IC::ShouldShowInterstitial(IC::PageSwitch));
    // Show, not the check before it, clears the page counts, raises interstitialCount and sends
    // the analytics event with the country in its name.
    IC::Show();
    EXPECT_EQ(InterstitialsShown(), 1u);
    EXPECT_EQ(IC::OpData->pageSwitchRecord, std::vector<int>(6, 0));
    EXPECT_EQ(IC::OpData->interstitialCount, 1);
    EXPECT_EQ(fakes->analytics.designEvents.back(), "interstitial_show_US");

    // Page 4 is not in the list "2,3", so even two visits to it don't help; the log gives the
    // page, not the count, as the reason.
    IC::CountPageSwitch(4);  // ranking
    IC::CountPageSwitch(4);
    EXPECT_FALSE(IC::ShouldShowInterstitial(IC::PageSwitch));
    EXPECT_TRUE(log.Contains("Mopub: 不是限定的页面切换"));
}

// Either flag alone is enough to refuse, each with its own log line.
TEST_F(InterstitialControllerTest, AdFreeBuyersAndPayingPlayersNeverSeeOne) {
    UseRules({Rule(IC::PageSwitch, "0", 1, 1)});
    IC::CountPageSwitch(0);
    struct Case {
        bool boughtAdFree;
        bool payUser;
        const char* logged;
    };
    for (const Case& c :
         {Case{true, false, "Mopub: 用户已经购买去广告服务"}, Case{false, true, "Mopub: 付费用户"}}) {
        GameData::isBuyAds = c.boughtAdFree;
        UserData::GetInstance().PayUser = c.payUser;
        // Without this, a line logged for the case before could satisfy the check.
        log.Clear();
        EXPECT_FALSE(IC::ShouldShowInterstitial(IC::PageSwitch)) << c.logged;
        EXPECT_TRUE(log.Contains(c.logged));
    }
    // The same rule and count pass once both flags are off, so the refusals came from the flags
    // and did not use up the count.
    GameData::isBuyAds = false;
    UserData::GetInstance().PayUser = false;
    EXPECT_TRUE(IC::ShouldShowInterstitial(IC::PageSwitch));
}

// Joining an arena needs an open path besides a matching count. Begin opens one, Show uses it up,
// and CostCashOpen or End also stops it from serving. The blank in "1, 2" shows that spaces in the
// list are accepted.
TEST_F(InterstitialControllerTest, APathIsServedOnceAndOnlyWhileOpen) {
    UseRules({Rule(IC::JoinArena, "1, 2", 1, 1)});
    IC::CountJoinArena(2);
    EXPECT_FALSE(IC::ShouldShowInterstitial(IC::JoinArena));  // no path
    IC::Begin(IC::JoinArena);
    ASSERT_TRUE(IC::ShouldShowInterstitial(IC::JoinArena));
    IC::Show();
    // The count passes again with first 1 and rate 1, so the refusal below comes from the path.
    // Its name stays in CurrentBeginPath even after it was served.
    IC::CountJoinArena(2);
    EXPECT_FALSE(IC::ShouldShowInterstitial(IC::JoinArena));  // served
    EXPECT_EQ(IC::CurrentBeginPath, IC::JoinArena);

    IC::Begin(IC::JoinArena);
    IC::CostCashOpen();
    EXPECT_FALSE(IC::ShouldShowInterstitial(IC::JoinArena));
    // A new Begin is needed here so that End closes a usable path and not the one already blocked.
    IC::Begin(IC::JoinArena);
    IC::End();
    EXPECT_TRUE(IC::CurrentBeginPath.empty());
    EXPECT_FALSE(IC::ShouldShowInterstitial(IC::JoinArena));
    EXPECT_EQ(InterstitialsShown(), 1u);
}

TEST_F(InterstitialControllerTest, RulesPassOrFailAsTheirCountsSay) {
    // The newest level, against which a single-game rule's limitation is compared: 11 is below 12
    // and passes, 12 is not below it and fails.
    engine::Settings::Instance().SetInt("newlevel", 12);
    struct Case {
        const char* name;
        InterstitialCondition con;
        int singleRecord;
        bool shows;
    };
    // This rule and the two after it each change one field of a rule that passes, so that field
    // alone explains the refusal.
    InterstitialCondition closed = Rule(IC::SingleGame, "", 1, 1);
    closed.open = false;
    InterstitialCondition noVideoCap = Rule(IC::SingleGame, "", 1, 1);
    // A cap of 0 blocks at once, with no video watched yet; it does not mean unlimited.
    noVideoCap.stop_condition_video = 0;
    InterstitialCondition noInterstitialCap = Rule(IC::SingleGame, "", 1, 1);
    noInterstitialCap.stop_condition_interstitial = 0;
    // The last three cases leave the plain counting path. An unknown situation passes although its
    // first of 9 is not reached and its rate is 0. A page list with 6, past the last page index 5,
    // or an arena list that doesn't split into numbers refuses the whole rule.
    const std::vector<Case> cases = {
        {"rate 1 shows every event", Rule(IC::SingleGame, "", 1, 1), 3, true},
        {"rate -1 shows every event", Rule(IC::SingleGame, "", 1, -1), 3, true},
        {"rate 0 never shows", Rule(IC::SingleGame, "", 0, 0), 4, false},
        {"rate 2 on an odd count", Rule(IC::SingleGame, "", 1, 2), 3, false},
        {"below the first show", Rule(IC::SingleGame, "", 5, 1), 4, false},
        {"count 0", Rule(IC::SingleGame, "", 0, 1), 0, false},
        {"level below the newest", Rule(IC::SingleGame, "11", 1, 1), 1, true},
        {"level equal to the newest", Rule(IC::SingleGame, "12", 1, 1), 1, false},
        {"unusable level", Rule(IC::SingleGame, "x", 1, 1), 1, false},
        {"switched off", closed, 1, false},
        {"video cap 0", noVideoCap, 1, false},
        {"interstitial cap 0", noInterstitialCap, 1, false},
        {"another situation", Rule("home_back", "", 9, 0), 0, true},
        {"page list out of range", Rule(IC::PageSwitch, "2,6", 0, 1), 0, false},
        {"arena list not numbers", Rule(IC::JoinArena, "1;2", 0, 1), 0, false},
    };
    // Page 2 is made current with one visit, so the list "2,6" is refused for its 6 and not for
    // lack of a count.
    IC::CurrentSwitchId = 2;
    IC::OpData->pageSwitchRecord[2] = 1;
    for (const Case& c : cases) {
        // Set directly to give each case an exact count without playing that many events.
        IC::OpData->singleRecord = c.singleRecord;
        EXPECT_EQ(IC::ShouldShow(c.con), c.shows) << c.name;
    }
}

// A rule that fails doesn't end the search; the next one for the same situation is tried.
TEST_F(InterstitialControllerTest, RulesOfTheSameSituationAreTriedInServerOrder) {
    InterstitialCondition other = Rule(IC::JoinArena, "1", 1, 1);
    other.country = "DE";
    // Of three rules the one for DE is dropped, which leaves two in the order given.
    UseRules({other, Rule(IC::JoinArena, "1", 3, 1), Rule(IC::JoinArena, "1,1", 2, 2)});
    ASSERT_EQ(IC::MyConditions.size(), 2u);
    IC::CountJoinArena(1);  // counts 1 (first rule: below 3) and 2 for the repeated piece
    IC::Begin(IC::JoinArena);
    EXPECT_TRUE(IC::ShouldShowInterstitial(IC::JoinArena));
    // The path is still open, since no Show followed. Arena 3 is now the latest one joined and
    // neither rule lists it.
    IC::CountJoinArena(3);
    EXPECT_FALSE(IC::ShouldShowInterstitial(IC::JoinArena));
    EXPECT_TRUE(log.Contains("Mopub: 不是限定的竞技场"));
}

// The two refusals have different causes: first no rules are chosen yet, then the rule would pass
// but no ad is ready.
TEST_F(InterstitialControllerTest, NothingPassesBeforeTheRulesOrWithoutALoadedInterstitial) {
    IC::CountPageSwitch(0);
    EXPECT_FALSE(IC::ShouldShowInterstitial(IC::PageSwitch));
    EXPECT_TRUE(log.Contains("插屏配置还没初始化！！！！！！"));
    UseRules({Rule(IC::PageSwitch, "0", 1, 1)});
    // Takes away the ad that the fixture loaded; the rule and the count stay good.
    fakes->ads.Expire(kInterstitialId);
    EXPECT_FALSE(IC::ShouldShowInterstitial(IC::PageSwitch));
    EXPECT_TRUE(log.Contains("Mopub: 没有插屏"));
    EXPECT_EQ(IC::OpData->interstitialCount, 0);
    EXPECT_FALSE(IC::ShouldShowInterstitial(""));
}

TEST_F(InterstitialControllerTest, RecordIsCompactJsonInItsKeyOrder) {
    // Arenas count from 1 and pages from 0: arena 9 lands at index 8 of nine, page 5 at index 5 of
    // six.
    IC::CountJoinArena(9);
    IC::CountSingleGame();
    IC::CountPageSwitch(5);
    // Compares the whole text, so a changed key order or an added blank fails here too.
    EXPECT_EQ(RecordText(), R"({"date":")" + DateOf(kNoonMs) +
                                R"(","joinPvpRecord":[0,0,0,0,0,0,0,0,1],"singleRecord":1,)"
                                R"("pageSwitchRecord":[0,0,0,0,0,1],"interstitialCount":0,"rewardCount":0})");
    IC::CountJoinArena(10);  // no such arena
    EXPECT_EQ(IC::OpData->joinPvpRecord[8], 1);

    // Dropping the copy in memory proves that the counters below come from the file.
    IC::OpData.reset();
    IC::ReadRecord();  // the same day: the counters continue
    EXPECT_EQ(IC::OpData->singleRecord, 1);
    EXPECT_EQ(IC::OpData->pageSwitchRecord[5], 1);
}

TEST_F(InterstitialControllerTest, ARecordOfTheSameDayOfAnotherYearStartsANewDay) {
    // 2025-06-15 is day 166 too.
    const int64_t lastYear = kNoonMs - 365 * kDayMs;
    // Makes sure the two dates really share a day number; without that the test would pass for the
    // wrong reason.
    ASSERT_EQ(engine::WallClock::ToCivil(lastYear, 0).dayOfYear,
              engine::WallClock::ToCivil(kNoonMs, 0).dayOfYear);
    // Each stored counter is above zero, so a reset that skipped one of those checked below would
    // show.
    WriteStoredRecord(
        R"({"date":")" + DateOf(lastYear) +
        R"(","joinPvpRecord":[1,1,1,1,1,1,1,1,1],"singleRecord":4,"pageSwitchRecord":[1,1,1,1,1,1],)"
        R"("interstitialCount":3,"rewardCount":2})");
    IC::ReadRecord();
    EXPECT_TRUE(log.Contains("Mopub: 日期不一致，操作数据重置"));
    EXPECT_EQ(IC::OpData->date, DateOf(kNoonMs));
    EXPECT_EQ(IC::OpData->singleRecord, 0);
    EXPECT_EQ(IC::OpData->interstitialCount, 0);
    EXPECT_EQ(IC::OpData->joinPvpRecord, std::vector<int>(9, 0));
}

// The day is checked before the event is added. After two games, the first one of the next day
// gives 1, not 3, and is not lost in the reset.
TEST_F(InterstitialControllerTest, TheFirstEventOfANewDayIsCounted) {
    IC::CountSingleGame();
    IC::CountSingleGame();
    engine::WallClock::Advance(kDayMs);
    IC::CountSingleGame();
    EXPECT_EQ(IC::OpData->singleRecord, 1);
    EXPECT_EQ(IC::OpData->date, DateOf(kNoonMs + kDayMs));
    engine::WallClock::Advance(kDayMs);
    // A reward video triggers the same day change as a game does, clearing singleRecord before
    // rewardCount goes to 1.
    IC::RewardVideoShown();
    EXPECT_EQ(IC::OpData->rewardCount, 1);
    EXPECT_EQ(IC::OpData->singleRecord, 0);
}

TEST_F(InterstitialControllerTest, DamagedOrShortRecordsAreRepairedWithoutStoppingTheLogin) {
    // Unreadable text leads to fresh counters and a log line, and a file with .damaged added to
    // the name is left beside the record.
    WriteStoredRecord("{not json");
    IC::ReadRecord();
    EXPECT_TRUE(log.Contains("Mopub: 读取操作数据出错，操作数据重置"));
    EXPECT_EQ(IC::OpData->joinPvpRecord.size(), 9u);
    EXPECT_TRUE(std::filesystem::exists(RecordPath() + ".damaged"));

    // Carries today's date, so the day check keeps it. The short arena list is filled up with
    // zeros to nine, the absent page list becomes six zeros, and the values present are kept.
    WriteStoredRecord(R"({"date":")" + DateOf(kNoonMs) + R"(","joinPvpRecord":[2],"singleRecord":1})");
    IC::ReadRecord();
    EXPECT_EQ(IC::OpData->joinPvpRecord, (std::vector<int>{2, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(IC::OpData->pageSwitchRecord, std::vector<int>(6, 0));
    EXPECT_EQ(IC::OpData->singleRecord, 1);
}

}  // namespace
}  // namespace game
