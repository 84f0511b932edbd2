/*
 * Checks that the player's counters send their milestone events at exact counts, and that
 * Statistics lets events through or holds them back by channel, debug flag and test device. A test
 * calls UserData or Statistics, the resulting events land in the fake recorders owned by the
 * fixture, and two helpers read and empty those recorders so the next comparison starts from
 * nothing. The player, the configuration and the clock are shared by the whole process, so SetUp
 * puts them in a known state and a test makes its own changes after that. Many checks repeat one
 * call to tell first-time events from repeated ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/WallClock.h"
#include "src/data/player/UserData.h"
#include "src/data/store/RecordFile.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/PlatformServices.h"
#include "tests/support/GameTest.h"
#include "tests/support/PlatformFakes.h"

namespace game {
namespace {

constexpr int64_t kDay = 86400;

class MilestoneCounterTest : public testing_support::GameTest {
protected:
    // The base fixture is set up first and the fakes come right after it, so that what the later
    // lines and frames trigger reaches the recorders and not the desktop services.
    void SetUp() override {
        GameTest::SetUp();
        fakes = std::make_unique<testing_support::PlatformFakes>();
        GameData::GetInstance();
        ProjectConst::IsDebug = false;
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        GameData::GetInstance().projectConfig.Channel = AppChannel::GooglePlay;
        engine::WallClock::SetTimeZoneOffsetMinutes(0);
        engine::WallClock::SetFixed(engine::WallClock::FromCivilUtc(2026, 3, 10, 12, 0, 0) * 1000);
        UserData::GetInstance().user_id = "u7";
        // Creating the account at the current fixed time gives it an age of zero, which keeps it
        // inside the first-day window that the video and battle milestones depend on.
        UserData::GetInstance().created_at = engine::WallClock::NowUnixSeconds();
        Statistics::IsSupportFirebase();
        Step(2);
        // Each token is the same text as its role, so a recorded attribution event names the role
        // that sent it and the tests can compare against plain names such as "video09".
        for (const char* role :
             {"video01", "video03", "video05", "video09", "video15", "video20", "video30", "battle05",
              "battle10", "battle15", "battle20", "battle30", "battle50", "interFirst", "interEvery"})
            Statistics::SetEventToken(role, role);
    }
    // The fakes go before the services are reset and the base fixture is torn down last. The clock
    // must be handed back too, or the fixed time would carry over into later tests.
    void TearDown() override {
        fakes.reset();
        PlatformServices::ResetToDesktop();
        engine::WallClock::UseSystem();
        GameTest::TearDown();
    }
    // Returns the names recorded since the previous call and empties the recorder. Reading
    // therefore changes state: a second call in a row gives an empty list.
    std::vector<std::string> AppEvents() {
        std::vector<std::string> names;
        for (const auto& e : fakes->analytics.appEvents) names.push_back(e.name);
        fakes->analytics.appEvents.clear();
        return names;
    }
    // Copies the list before clearing it, with the same drain behaviour as AppEvents, but for the
    // attribution recorder.
    std::vector<std::string> Attribution() {
        std::vector<std::string> events = fakes->attribution.events;
        fakes->attribution.events.clear();
        return events;
    }
    using Names = std::vector<std::string>;
    std::unique_ptr<testing_support::PlatformFakes> fakes;
};

// The first video sends the one-time user event, the repeated event and the 01 milestone together,
// in that order. The ninth sends the repeated event and the 09 milestone, but not the one-time
// event again.
TEST_F(MilestoneCounterTest, RewardedVideoMilestonesOnlyInTheFirstDay) {
    UserData& user = UserData::GetInstance();
    user.RecordFirebase(1);
    user.RecordAdjust(1);
    EXPECT_EQ(AppEvents(), (Names{"Ad_RewardVideoUser", "Ad_RewardVideoEvent", "Ad_RewardVideo01cUser"}));
    EXPECT_EQ(Attribution(), (Names{"video01"}));
    for (int i = 2; i <= 8; ++i) {
        user.RecordFirebase(1);
        user.RecordAdjust(1);
    }
    // The results are thrown away on purpose: this drains what videos 2 to 8 sent, including the
    // milestones at 3 and 5, so that the ninth is compared alone.
    AppEvents();
    Attribution();
    user.RecordFirebase(1);
    user.RecordAdjust(1);
    EXPECT_EQ(AppEvents(), (Names{"Ad_RewardVideoEvent", "Ad_RewardVideo09cUser"}));
    EXPECT_EQ(Attribution(), (Names{"video09"}));

    // The same ninth video once the account is past its first day (86,401 s).
    user.firebaseRecord.VideoShowNum = 8;
    user.adjustRecord.VideoShowNum = 8;
    user.created_at = engine::WallClock::NowUnixSeconds() - 86401;
    user.RecordFirebase(1);
    user.RecordAdjust(1);
    EXPECT_EQ(AppEvents(), (Names{"Ad_RewardVideoEvent"}));
    EXPECT_TRUE(Attribution().empty());
    // The counter still moves from 8 to 9 for an old account. The age limit holds back the
    // milestone, not the counting.
    EXPECT_EQ(user.adjustRecord.VideoShowNum, 9);
    // The limit is inclusive: an age of exactly 86,400 s still counts as the first day, while
    // 86,401 s above did not.
    user.created_at = engine::WallClock::NowUnixSeconds() - 86400;
    EXPECT_TRUE(user.CanSendAdjustData());
}

TEST_F(MilestoneCounterTest, BattlesInterstitialsSharesPurchasesAndLevels) {
    UserData& user = UserData::GetInstance();
    Names firebase, adjust;
    // Running to 51 goes one past the last threshold, which shows that nothing follows 50. Each
    // event is prefixed with the battle number, so an event sent one battle early or late, say
    // "4:" for "5:", fails the comparison.
    for (int i = 1; i <= 51; ++i) {
        user.RecordFirebase(2);
        user.RecordAdjust(2);
        for (auto& n : AppEvents()) firebase.push_back(std::to_string(i) + ":" + n);
        for (auto& n : Attribution()) adjust.push_back(std::to_string(i) + ":" + n);
    }
    EXPECT_EQ(firebase, (Names{"5:Act_Battle05cUser", "10:Act_Battle10cUser", "15:Act_Battle15cUser",
                               "20:Act_Battle20cUser", "30:Act_Battle30cUser", "50:Act_Battle50cUser"}));
    EXPECT_EQ(adjust, (Names{"5:battle05", "10:battle10", "15:battle15", "20:battle20", "30:battle30",
                             "50:battle50"}));

    // One row holds the events expected from the first call with a type and level, and those from
    // an identical second call. Names that appear in first but not in second are sent once per
    // player.
    struct Case {
        int type;
        int level;
        Names first;
        Names second;
    };
    // Types 3 and 8 have a one-time and a repeated event, type 5 has just the one-time event. For
    // type 7 the level picks the name: 10 becomes "010", 110 stays "110", and 11 sends nothing.
    const Case cases[] = {
        {3, 0, {"Ad_InterVideoUser", "Ad_InterVideoEvent"}, {"Ad_InterVideoEvent"}},
        {8, 0, {"Social_ShareUser", "Social_ShareEvent"}, {"Social_ShareEvent"}},
        {5, 0, {"Pur_IapUser"}, {}},
        {7, 10, {"Act_Level010User"}, {}},
        {7, 110, {"Act_Level110User"}, {}},
        {7, 11, {}, {}},
    };
    for (const Case& c : cases) {
        user.RecordFirebase(c.type, c.level);
        EXPECT_EQ(AppEvents(), c.first) << c.type << "/" << c.level;
        user.RecordFirebase(c.type, c.level);
        EXPECT_EQ(AppEvents(), c.second) << c.type << "/" << c.level;
    }
    // Attribution has its own first-time state: two calls give interFirst once and interEvery
    // twice.
    user.RecordAdjust(3);
    user.RecordAdjust(3);
    EXPECT_EQ(Attribution(), (Names{"interFirst", "interEvery", "interEvery"}));
}

TEST_F(MilestoneCounterTest, LoginDaysInARow) {
    UserData& user = UserData::GetInstance();
    // Noon UTC on a fixed mid-month day, in a zone without offset, so the date tests below are at no day's or
    // month's edge whatever the day the tests run.
    const int64_t day1 = engine::WallClock::FromCivilUtc(2026, 3, 10, 12, 0, 0) / 1000;
    engine::WallClock::SetFixed(day1 * 1000);
    engine::WallClock::SetTimeZoneOffsetMinutes(0);
    user.RecordFirebase(6);  // day 1: stores the time
    EXPECT_EQ(user.firebaseRecord.threeDayLoginTime, day1);
    EXPECT_EQ(user.firebaseRecord.threeDayNum, 1);
    engine::WallClock::SetFixed((day1 + kDay) * 1000);
    user.RecordFirebase(6);  // day 2
    EXPECT_EQ(user.firebaseRecord.threeDayNum, 2);
    EXPECT_TRUE(AppEvents().empty());
    // The count goes up per call and not per calendar day, so a second call on day 2 completes the
    // run of three. Both events are sent and the count and stored time go back to zero.
    user.RecordFirebase(6);  // day 2 again counts 3
    EXPECT_EQ(AppEvents(), (Names{"Act_Login3DaysEvent", "Act_Login3DaysUser"}));
    EXPECT_EQ(user.firebaseRecord.threeDayNum, 0);
    EXPECT_EQ(user.firebaseRecord.threeDayLoginTime, 0);

    // A new run: day 3 is two days past the stored day; under 172,800 s nothing changes.
    user.RecordFirebase(6);
    // This is 172,740 s after the stored time, one minute short of the two-day limit, so the call
    // neither adds to the run nor ends it.
    engine::WallClock::SetFixed((day1 + kDay + 2 * kDay - 60) * 1000);
    user.RecordFirebase(6);
    EXPECT_EQ(user.firebaseRecord.threeDayNum, 1);
    // At exactly 172,800 s the run is broken. The call clears the count and the time and does not
    // start a new run itself, which is why the count is 0 and not 1.
    engine::WallClock::SetFixed((day1 + kDay + 2 * kDay) * 1000);
    user.RecordFirebase(6);
    EXPECT_EQ(user.firebaseRecord.threeDayNum, 0);
    EXPECT_EQ(user.firebaseRecord.threeDayLoginTime, 0);
    EXPECT_TRUE(AppEvents().empty());
}

TEST_F(MilestoneCounterTest, CountsAreWrittenAndReadBack) {
    UserData& user = UserData::GetInstance();
    user.RecordFirebase(2);
    user.RecordAdjust(2);
    // Replacing both records in memory means the 1 read back below can only come from storage. No
    // write is called here, so the Record calls must have saved the counts themselves.
    user.firebaseRecord = FirebaseRecord();
    user.adjustRecord = AdjustRecord();
    user.ReadFirebaseRecord();
    user.ReadAdjustRecord();
    EXPECT_EQ(user.firebaseRecord.Act_Battle, 1);
    EXPECT_EQ(user.adjustRecord.Act_Battle, 1);
}

TEST_F(MilestoneCounterTest, VideoRecordIsReportedOnceAtLoginThenReset) {
    UserData& user = UserData::GetInstance();
    user.ReadVideoRecord();  // no file: zeros, nothing sent
    EXPECT_EQ(log.Count("SendAdsUpload"), 0u);
    user.videoRecord.VideoNetworkRequestNum = 4;
    user.videoRecord.VideoNetworkSuccessNum = 3;
    ASSERT_TRUE(user.WriteVideoRecord());
    // The read loads the saved numbers, logs one line for each of three counters, and then zeroes
    // the record both in memory and in the file.
    user.ReadVideoRecord();
    EXPECT_TRUE(log.Contains("type:VideoNetworkRequest channel: details: times:4"));
    EXPECT_TRUE(log.Contains("type:VideoNetworkSuccess channel: details: times:3"));
    EXPECT_TRUE(log.Contains("type:VideoNetworkFail channel: details: times:0"));
    EXPECT_EQ(user.videoRecord.VideoNetworkRequestNum, 0);
    // The 9 is never written, so getting 0 after the read proves that the file's values replaced
    // it.
    user.videoRecord.VideoNetworkRequestNum = 9;
    user.ReadVideoRecord();  // the file was reset to zeros
    EXPECT_EQ(user.videoRecord.VideoNetworkRequestNum, 0);
    // Two reads with a file present log three lines each, the second with zeros; the first read,
    // without a file, added none.
    EXPECT_EQ(log.Count("SendAdsUpload"), 6u);
}

// Takes over the fixture's set-up unchanged, so these tests also begin on GooglePlay with the
// debug flag off.
class StatisticsTest : public MilestoneCounterTest {};

TEST_F(StatisticsTest, TutorialFunnel) {
    // The old-scene flag is on for these rows. Steps 5 and 2 send both the old-map and the
    // new-guide name, step 11 only the old-map one, and of the three only step 5 also writes the
    // guide log line.
    struct Case {
        int step;
        Names design;
        bool serverLog;
    };
    UserData::GetInstance().useOldScene = true;
    for (const Case& c :
         {Case{11, {"FTE_map_old_11"}, false}, Case{5, {"FTE_map_old_5", "FTE_new_guide_5"}, true},
          Case{2, {"FTE_map_old_2", "FTE_new_guide_2"}, false}}) {
        fakes->analytics.designEvents.clear();
        Statistics::FastGuideEvent(c.step);
        EXPECT_EQ(fakes->analytics.designEvents, c.design) << c.step;
        // The log is not cleared between rows. The count stays right because the step is part of
        // the searched text and no step occurs twice.
        EXPECT_EQ(log.Count("CommonLog =====guide&FTE_new_guide_" + std::to_string(c.step)),
                  c.serverLog ? 1u : 0u)
            << c.step;
    }
    fakes->analytics.designEvents.clear();
    Statistics::NewFastGuideEvent(2);
    EXPECT_EQ(fakes->analytics.designEvents, (Names{"FTE_new_guide_2"}));
    Statistics::NewFastGuideEvent(3);
    EXPECT_EQ(log.Count("CommonLog =====guide&FTE_new_guide_3"), 1u);
    UserData::GetInstance().useOldScene = false;
    fakes->analytics.designEvents.clear();
    Statistics::FastLoginEvent(3);
    EXPECT_EQ(fakes->analytics.designEvents, (Names{"Login_map_new_3"}));
}

TEST_F(StatisticsTest, GatesByChannelBuildAndDevice) {
    struct Case {
        AppChannel channel;
        bool debug;
        bool force;
        bool testDevice;
        bool attribution;
        bool game;
    };
    // The attribution column follows the channel alone: true for GooglePlay, false for OPPO and
    // KESTA. The game column turns false for a test device or a debug build, and the last row
    // shows that the force flag overrides both at once.
    for (const Case& c : {Case{AppChannel::GooglePlay, false, false, false, true, true},
                          Case{AppChannel::OPPO, false, false, false, false, true},
                          Case{AppChannel::KESTA, false, false, false, false, true},
                          Case{AppChannel::GooglePlay, false, false, true, true, false},
                          Case{AppChannel::GooglePlay, true, false, false, true, false},
                          Case{AppChannel::GooglePlay, true, true, true, true, true}}) {
        GameData::GetInstance().projectConfig.Channel = c.channel;
        ProjectConst::IsDebug = c.debug;
        Statistics::forceEvent = c.force;
        Statistics::isTestDevice = c.testDevice;
        fakes->analytics.designEvents.clear();
        fakes->attribution.events.clear();
        fakes->attribution.revenues.clear();
        Statistics::Adjust_Event("tok");
        Statistics::Adjust_RevenueEvent("tok", 1.5);
        Statistics::GA_DesignEvent("d");
        Statistics::Firebase_Event("app");
        EXPECT_EQ(fakes->attribution.events.size(), c.attribution ? 1u : 0u);
        EXPECT_EQ(fakes->attribution.revenues.size(), c.attribution ? 1u : 0u);
        EXPECT_EQ(fakes->analytics.designEvents.size(), c.game ? 1u : 0u);
        // App events pass in all six rows. This recorder needs no clearing at the top of the loop
        // because AppEvents empties it here.
        EXPECT_EQ(AppEvents(), (Names{"app"}));
    }
}

// The prices are floats that lie slightly below their decimal value: 4.99f is about 4.9899998, so
// times 100 it is just under 499, and cutting off the fraction would give 498.
TEST_F(StatisticsTest, BusinessAmountRoundsToTheCent) {
    for (const auto& [price, cents] :
         std::vector<std::pair<float, int>>{{4.99f, 499}, {0.29f, 29}, {19.99f, 1999}}) {
        fakes->analytics.businessEvents.clear();
        Statistics::GA_RevenueEvent("USD", price, "cash", "sku", "", "");
        ASSERT_EQ(fakes->analytics.businessEvents.size(), 1u);
        EXPECT_EQ(fakes->analytics.businessEvents[0].amount, cents) << price;
    }
    Statistics::Firebase_ExceptionEvent("boom");
    EXPECT_EQ(fakes->crashes.reports, (Names{"boom"}));
}

}  // namespace
}  // namespace game
