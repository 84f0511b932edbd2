/*
 * Tests the clock that ends ranking, season and bonus periods, measures the time spent away from
 * the app and sends the streak and long-run events. Two kinds of time are kept apart: countdowns
 * follow the real time that FrameDriver advances, while the time away follows a wall clock the
 * tests set by hand. Results are read from recorded messages, the attribution fake, Settings and
 * TimeManager's static fields. Periods can be stamped before a clock is bound, but they end only
 * through the ticks of a bound one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "src/data/cache/BonusData.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/GameData.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "tests/src/data/DataFixture.h"
#include "tests/support/PlatformFakes.h"

namespace game {
namespace {

using Names = std::vector<std::string>;
using testing_support::FrameDriver;

constexpr int kZone = 480;  // local = UTC + 8 h, unlike the machine's zone in most places

float RealNow() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

class TimeManagerTest : public data_test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        fakes = std::make_unique<testing_support::PlatformFakes>();
        GameData::GetInstance().projectConfig.Channel = AppChannel::GooglePlay;
        engine::WallClock::SetTimeZoneOffsetMinutes(kZone);
        SetLocal(2026, 3, 10, 12, 0);
        // Each role's own string serves as its event token, so the tests can compare sent events
        // by readable names.
        for (const char* role :
             {TimeManager::kRoleRunLong, TimeManager::kRoleLoginDays3, TimeManager::kRoleLoginDays3First,
              TimeManager::kRoleLoginDays7, TimeManager::kRoleLoginDays10})
            Statistics::SetEventToken(role, role);
        Record({MessageDefine::Msg_ResetRank, MessageDefine::Msg_ResetRankLevel, MessageDefine::Msg_InitDot});
    }
    void TearDown() override {
        fakes.reset();
        // The fixed time is global, so it is handed back to the system clock before the next test.
        engine::WallClock::UseSystem();
        DataTest::TearDown();
    }

    static void SetLocal(int year, int month, int day, int hour, int minute) {
        // The given moment is first read as UTC and then moved back by the zone: 12:00 local
        // becomes 04:00 UTC.
        engine::WallClock::SetFixed(engine::WallClock::FromCivilUtc(year, month, day, hour, minute, 0) -
                                    int64_t{kZone} * 60'000);
    }
    // Binds the clock and runs its first frame (the return check).
    static TimeManager* BindAndStart() {
        TimeManager* clock = TimeManager::Bind();
        FrameDriver::Step();
        return clock;
    }
    // The app goes to the background now and regains focus at the given local moment.
    static void AwayUntil(int year, int month, int day, int hour, int minute) {
        // The order matters: the pause stores the moment of leaving, so the wall clock may move
        // only after it. The focus at the end runs the return check, which measures from the
        // stored moment to the new one.
        engine::World::Instance().SetApplicationPaused(true);
        SetLocal(year, month, day, hour, minute);
        engine::World::Instance().SetApplicationPaused(false);
        engine::World::Instance().SetApplicationFocus(true);
    }
    // Reading empties the list, so each call returns just the events sent since the previous one.
    std::vector<std::string> Attribution() {
        std::vector<std::string> events = fakes->attribution.events;
        fakes->attribution.events.clear();
        return events;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& m : messages->Names()) n += m == name;
        return n;
    }
    static int Continue() { return engine::Settings::Instance().GetInt(TimeManager::kContinue, 0); }

    std::unique_ptr<testing_support::PlatformFakes> fakes;
};

TEST_F(TimeManagerTest, ClockRunsFromTheFirstAcceptedLoginOnUnscaledTime) {
    // A period of 0 is already spent, yet without a clock nothing is sent. The stamp stays pending
    // and brings its single Msg_ResetRank once the login has bound the clock.
    TimeManager::ServerSetNationalRankTime(0);
    FrameDriver::RunFor(3.0f);
    EXPECT_EQ(TimeManager::Bound(), nullptr);
    EXPECT_TRUE(messages->Empty()) << "no tick before the login";

    nlohmann::json refused = LoginReply();
    refused["data"]["user_id"] = "";
    EXPECT_FALSE(UserData::GetInstance().JsonToUserData(refused.dump()));
    EXPECT_EQ(TimeManager::Bound(), nullptr) << "a refused login binds nothing";

    // With the time scale at 0 game time stands still, so ticks can come from real time alone.
    engine::Time::SetTimeScale(0);
    const double frozenGameTime = engine::Time::GameTime();
    ASSERT_TRUE(UserData::GetInstance().JsonToUserData(LoginReply().dump()));
    TimeManager* clock = TimeManager::Bound();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->GetGameObject(), engine::GameObject::Find(SDKManager::kObjectName));
    ASSERT_TRUE(UserData::GetInstance().JsonToUserData(LoginReply().dump()));
    EXPECT_EQ(TimeManager::Bound(), clock) << "a relogin keeps the one clock";

    // Ticks about once a second of real time, the surplus carried over, with game time frozen.
    std::vector<double> ticks;
    float seen = 0;  // until the first tick
    // The period of 100 s cannot run out during six ticks. The remaining time changes at a tick,
    // so a change in RetRankLevelTime marks one.
    TimeManager::ServerSetRankLevelTime(100);
    FrameDriver::RunUntil(
        [&] {
            if (TimeManager::RetRankLevelTime != seen) {
                seen = TimeManager::RetRankLevelTime;
                ticks.push_back(engine::Time::RealtimeSinceStartup());
            }
            return ticks.size() == 6;
        },
        600);
    ASSERT_EQ(ticks.size(), 6u);
    // Gaps between neighbouring ticks are compared one by one, so a surplus that was dropped
    // instead of carried over would show as a gap that is too long.
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], 1.0, 0.02);
    EXPECT_EQ(Count(MessageDefine::Msg_ResetRank), 1) << "the ranking time 0 stamped before the login ended";
    EXPECT_EQ(engine::Time::GameTime(), frozenGameTime);
}

TEST_F(TimeManagerTest, LoginReplyStampsTheWheelSpecialAndFreeMatchMoments) {
    // Half speed pulls the two clocks apart: after 4 s of real time game time has advanced by
    // about 2 s. That is what lets the last check tell a game-time stamp from a real-time one.
    engine::Time::SetTimeScale(0.5f);
    FrameDriver::RunFor(4.0f);
    ASSERT_TRUE(UserData::GetInstance().JsonToUserData(LoginReply().dump()));
    const double real = engine::Time::RealtimeSinceStartup();
    EXPECT_NEAR(TimeManager::GetWheelVideoMoment, real, 1e-3);
    EXPECT_NEAR(TimeManager::ServerSetPopSpecialAgainMoment, real, 1e-3);
    EXPECT_NEAR(TimeManager::GetFreeMatchMoment, engine::Time::GameTime(), 1e-3);
    EXPECT_LT(TimeManager::GetFreeMatchMoment, real - 1.0) << "game time, as the login reply's rule says";
}

TEST_F(TimeManagerTest, CountdownsEndOnceWhenTheirTimeIsSpent) {
    struct Case {
        const char* what;
        std::function<void(int)> set;
        const float* left;
        const char* message;
    };
    // The national and global rankings share RetRankTime and the same message, so the cases run
    // one after the other, each spent before the next is set.
    const Case cases[] = {
        {"national ranking", TimeManager::ServerSetNationalRankTime, &TimeManager::RetRankTime,
         MessageDefine::Msg_ResetRank},
        {"global ranking", TimeManager::ServerSetGlobalRankTime, &TimeManager::RetRankTime,
         MessageDefine::Msg_ResetRank},
        {"ladder season", TimeManager::ServerSetRankLevelTime, &TimeManager::RetRankLevelTime,
         MessageDefine::Msg_ResetRankLevel},
    };
    BindAndStart();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages->Clear();
        c.set(4);
        FrameDriver::RunFor(3.5f);
        EXPECT_TRUE(messages->Empty());
        EXPECT_GT(*c.left, 0.0f);
        // After 3.5 of 4 seconds 0.5 s is left, but the field was last written at a tick up to one
        // second ago, so it may still read about 1.5.
        EXPECT_LT(*c.left, 1.6f);
        // The further 5 s run well past the end over several ticks, so a message that was sent
        // again would be seen.
        FrameDriver::RunFor(5.0f);
        EXPECT_EQ(messages->Names(), (Names{c.message}));
        EXPECT_EQ(*c.left, 0.0f);
    }
    EXPECT_EQ(TimeManager::RankTime, 0.0f);
    EXPECT_EQ(TimeManager::RankLevelTime, 0.0f);
    EXPECT_FALSE(TimeManager::serverSetRankTime);
    EXPECT_FALSE(TimeManager::serverSetRankLevel);

    // A period of 0 is spent at the next tick.
    messages->Clear();
    TimeManager::ServerSetGlobalRankTime(0);
    EXPECT_NEAR(TimeManager::SetGlobalRankMoment, engine::Time::RealtimeSinceStartup(), 1e-3);
    FrameDriver::RunFor(1.1f);
    EXPECT_EQ(messages->Names(), (Names{MessageDefine::Msg_ResetRank}));
}

TEST_F(TimeManagerTest, SpentBonusTimeSetsTheFreeCoinsAndSendsInitDotOnce) {
    DataCache& cache = DataCache::Instance();
    // A default record leaves no time to wait, so the first tick after the stamp ends the period.
    cache.bonusData = BonusData{};
    cache.bonus = false;
    BindAndStart();
    TimeManager::ServerSetBonusTime();
    FrameDriver::RunFor(1.1f);
    EXPECT_EQ(messages->Names(), (Names{MessageDefine::Msg_InitDot}));
    EXPECT_TRUE(cache.bonus);
    EXPECT_TRUE(cache.bonusData->receive);
    EXPECT_FALSE(TimeManager::serverSetBonusTime);
    EXPECT_EQ(TimeManager::RetBonusTime, 0);
    // The stamp flag is cleared when the bonus ends, so the ticks of these 5 s send nothing more.
    FrameDriver::RunFor(5.0f);
    EXPECT_EQ(Count(MessageDefine::Msg_InitDot), 1);

    // Stamped without a record: stopped with a warning, nothing claimed.
    messages->Clear();
    cache.bonusData.reset();
    cache.bonus = false;
    TimeManager::ServerSetBonusTime();
    FrameDriver::RunFor(2.1f);
    EXPECT_TRUE(messages->Empty());
    EXPECT_FALSE(cache.bonus);
    EXPECT_FALSE(TimeManager::serverSetBonusTime);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no free-coin record"));
}

TEST_F(TimeManagerTest, BonusCountsDownFromItsStampInWholeSeconds) {
    std::string error;
    auto record = JsonMapper::ReadObject<BonusData>(R"({"receive": false, "reset_time": 5})",
                                                    JsonMapper::Mode::Plain, error);
    ASSERT_TRUE(record) << error;
    DataCache::Instance().bonusData = *record;
    BindAndStart();
    // These 2 s pass before the stamp and must not count: the 5 s of reset_time start at
    // ServerSetBonusTime.
    FrameDriver::RunFor(2.0f);
    TimeManager::ServerSetBonusTime();
    FrameDriver::RunFor(3.3f);
    EXPECT_TRUE(messages->Empty());
    // 5 - 3.3 leaves 1.7 s, and a value from a tick up to a second old may stand for 2.7 s; in
    // whole seconds that lies within 1 to 3.
    EXPECT_GE(TimeManager::RetBonusTime, 1);
    EXPECT_LE(TimeManager::RetBonusTime, 3);
    EXPECT_NEAR(TimeManager::GetBonusThroughTime(), 3.3f, 0.05f);
    FrameDriver::RunFor(3.0f);
    EXPECT_EQ(messages->Names(), (Names{MessageDefine::Msg_InitDot}));
    EXPECT_TRUE(DataCache::Instance().bonus);
}

TEST_F(TimeManagerTest, ThroughTimesCountRealSecondsFromTheirStamps) {
    struct Case {
        const char* what;
        std::function<void()> stamp;
        std::function<float()> through;
    };
    const Case cases[] = {
        {"card", TimeManager::ServerSetCardTime, TimeManager::GetCardThroughTime},
        {"bonus", TimeManager::ServerSetBonusTime, TimeManager::GetBonusThroughTime},
        {"hunting", TimeManager::ServerSetHuntingTime, TimeManager::GetHuntingThroughTime},
        {"wheel", [] { TimeManager::GetWheelVideoMoment = RealNow(); },
         TimeManager::GetLuckyWheelThroughTime},
        {"free match", [] { TimeManager::GetFreeMatchMoment = RealNow(); },
         TimeManager::GetFreeMatchThroughTime},
    };
    engine::Time::SetTimeScale(0);
    // The 10 s before the first stamp move real time away from zero. A span measured from the
    // start instead of the stamp would come out above 10 and not at 2.5.
    FrameDriver::RunFor(10.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.stamp();
        FrameDriver::RunFor(2.5f);
        EXPECT_NEAR(c.through(), 2.5f, 0.05f);
    }
    EXPECT_TRUE(TimeManager::serverSetCardTime);
    EXPECT_TRUE(TimeManager::serverSetHuntingTime);
}

TEST_F(TimeManagerTest, ReturnCheckMeasuresTheTimeAwayAndCountsNextDayReturns) {
    struct Case {
        const char* what;
        int pauseDay, pauseHour, pauseMinute;  // March 2026, local
        int backMonth, backDay, backHour, backMinute;
        int away;
        bool nextDay;
    };
    // The calendar date decides, not the length of the absence. Two minutes across midnight count,
    // and so do 39 hours (140400 s) that end on the next date, while 33 hours (118800 s) that skip
    // a date do not. The month is compared too: 11 April does not follow 10 March although 11
    // follows 10. A clock set back gives 0 seconds, not a negative time.
    const Case cases[] = {
        {"23:59 to 00:01", 10, 23, 59, 3, 11, 0, 1, 120, true},
        {"next morning after a long night", 10, 8, 0, 3, 11, 23, 0, 140400, true},
        {"same day", 10, 9, 0, 3, 10, 18, 30, 34200, false},
        {"a day skipped", 10, 22, 0, 3, 12, 7, 0, 118800, false},
        {"a month later", 10, 22, 0, 4, 11, 7, 0, 2710800, false},
        {"clock moved back", 10, 22, 0, 3, 10, 21, 0, 0, false},
    };
    BindAndStart();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from 4 keeps the cases apart, and a next-day return gives 5. A return that
        // breaks the streak leaves 4 in place and does not reset it.
        engine::Settings::Instance().SetInt(TimeManager::kContinue, 4);
        SetLocal(2026, 3, c.pauseDay, c.pauseHour, c.pauseMinute);
        AwayUntil(2026, c.backMonth, c.backDay, c.backHour, c.backMinute);
        EXPECT_EQ(TimeManager::time2Last, c.away);
        EXPECT_EQ(Continue(), c.nextDay ? 5 : 4) << "\"continue\" is never lowered";
        EXPECT_EQ(TimeManager::OnlineTime, engine::WallClock::LocalNow());
        EXPECT_EQ(TimeManager::OfflineTime.hour, c.pauseHour);
    }
}

TEST_F(TimeManagerTest, ReturnAcrossTheNewYearCountsAndAFocusWithoutPauseCountsNothingNew) {
    // Year, month and day all change between 31 December and 1 January, so comparing day numbers
    // alone would miss this return.
    SetLocal(2026, 12, 31, 23, 59);
    BindAndStart();
    AwayUntil(2027, 1, 1, 0, 1);
    EXPECT_EQ(Continue(), 1);
    EXPECT_EQ(TimeManager::time2Last, 120);

    // A system overlay takes the focus away and gives it back; the app was never paused.
    SetLocal(2027, 1, 1, 0, 3);
    // No new pause moment is stored, so the time away is still measured from 23:59: at 00:03 it is
    // 240 s. The return itself has been counted already, and the count stays at 1.
    engine::World::Instance().SetApplicationFocus(false);
    engine::World::Instance().SetApplicationFocus(true);
    EXPECT_EQ(Continue(), 1) << "one return is counted once";
    EXPECT_EQ(TimeManager::time2Last, 240);
}

TEST_F(TimeManagerTest, StreakEventsAtThreeSevenAndTenNextDayReturns) {
    BindAndStart();
    std::vector<Names> perReturn;
    // Each return falls on the day after the previous pause, the first one after 10 March, so
    // eleven returns raise the count from 0 to 11 without a gap.
    for (int day = 11; day <= 21; ++day) {
        AwayUntil(2026, 3, day, 9, 0);
        perReturn.push_back(Attribution());
    }
    ASSERT_EQ(perReturn.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE("return " + std::to_string(i + 1));
        if (i == 2) {
            // Index 2 is the third return. It sends two events: the repeatable one and the one
            // kept for the first time the count reaches three.
            EXPECT_EQ(perReturn[i], (Names{"loginDays3", "loginDays3First"}));
        } else if (i == 6) {
            EXPECT_EQ(perReturn[i], (Names{"loginDays7"}));
        } else if (i == 9) {
            EXPECT_EQ(perReturn[i], (Names{"loginDays10"}));
        } else {
            EXPECT_TRUE(perReturn[i].empty());
        }
    }
    EXPECT_EQ(Continue(), 11);
    engine::Settings& s = engine::Settings::Instance();
    EXPECT_EQ(s.GetInt(TimeManager::kContinue3), 1);
    EXPECT_EQ(s.GetInt(TimeManager::kContinue7), 1);
    EXPECT_EQ(s.GetInt(TimeManager::kContinue10), 1);

    // The one-time milestones stay sent; the three-day event goes out whenever the count reaches three.
    s.SetInt(TimeManager::kContinue, 2);
    AwayUntil(2026, 3, 22, 9, 0);
    EXPECT_EQ(Attribution(), (Names{"loginDays3"}));
    s.SetInt(TimeManager::kContinue, 6);
    AwayUntil(2026, 3, 23, 9, 0);
    EXPECT_TRUE(Attribution().empty());
}

TEST_F(TimeManagerTest, FirstRunAndUnreadablePauseMomentsLeaveTheCountAlone) {
    // The count is stored before the clock starts, because the return check runs in the clock's
    // first frame. With 3 already stored, a check that sent events by the count alone would send
    // the three-day one here.
    engine::Settings::Instance().SetInt(TimeManager::kContinue, 3);
    BindAndStart();
    EXPECT_EQ(TimeManager::time2Last, 0);
    EXPECT_EQ(Continue(), 3);

    // Text that is no number gives a time away of 0 and a warning; the count is neither raised nor
    // cleared.
    engine::Settings::Instance().SetString(TimeManager::kOfflineTime, "yesterday");
    engine::World::Instance().SetApplicationFocus(true);
    EXPECT_EQ(TimeManager::time2Last, 0);
    EXPECT_EQ(Continue(), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "stored pause moment is unreadable"));
    EXPECT_TRUE(Attribution().empty());
}

TEST_F(TimeManagerTest, PauseStoresUnixSecondsOnDiskAndConversionsUseTheLocalEpoch) {
    ASSERT_NE(BindAndStart(), nullptr);
    const int64_t now = engine::WallClock::NowUnixSeconds();
    EXPECT_EQ(TimeManager::GetCurrentTimeUnix(), now);
    engine::World::Instance().SetApplicationPaused(true);
    EXPECT_EQ(engine::Settings::Instance().GetString(TimeManager::kOfflineTime), std::to_string(now));
    EXPECT_FALSE(engine::Settings::Instance().IsDirty()) << "written before the app can be killed";

    // Advance takes milliseconds, so the moment stored on quitting lies 90 s after the one stored
    // by the pause.
    engine::WallClock::Advance(90'000);
    SDKManager::QuitCase();  // the bridge's quit reaches the bound clock
    // Settings are reset before the second read, so it checks the saved copy and not just the
    // value last held in memory.
    engine::Settings::Instance().ResetForTests();
    EXPECT_EQ(engine::Settings::Instance().GetString(TimeManager::kOfflineTime), std::to_string(now + 90));

    // Unix second 0 is midnight UTC; with the zone of 480 minutes it reads as 08:00 on the same
    // date.
    const GameUtil::LocalDateTime epoch = TimeManager::GetUnixDateTime(0);
    EXPECT_EQ(epoch.year, 1970);
    EXPECT_EQ(epoch.hour, 8);
    const GameUtil::LocalDateTime t = TimeManager::GetUnixDateTime(now);
    EXPECT_EQ(t.day, 10);
    EXPECT_EQ(t.hour, 12);
    EXPECT_EQ(t.minute, 0);
    EXPECT_GT(TimeManager::GetUnixDateTime(INT64_MAX).year, 2026) << "far moments saturate";
}

TEST_F(TimeManagerTest, LongRunEventOnceAfter335SecondsWhileTheClockIsBound) {
    // Real time passes the threshold while no clock is bound. The run time counts from the start
    // and not from the binding, so the first tick after BindAndStart sends the event.
    FrameDriver::RunFor(400.0f, 0.1f);
    EXPECT_TRUE(Attribution().empty()) << "no clock, no event";
    BindAndStart();
    FrameDriver::RunFor(1.5f, 0.1f);
    EXPECT_EQ(Attribution(), (Names{"runLong"}));
    EXPECT_TRUE(TimeManager::sessionSended);
    // sessionSended stays set, so a further 300 s bring no second event.
    FrameDriver::RunFor(300.0f, 0.1f);
    EXPECT_TRUE(Attribution().empty());
}

TEST_F(TimeManagerTest, LongRunEventAtTheFirstTickFrom335Seconds) {
    BindAndStart();
    FrameDriver::RunFor(334.0f, 0.1f);
    EXPECT_TRUE(Attribution().empty());
    // Ticks come about once a second, so the first one at or past 335 s may lie up to a second
    // beyond it; running on to about 336.5 s covers that.
    FrameDriver::RunFor(2.5f, 0.1f);
    EXPECT_EQ(Attribution(), (Names{"runLong"}));
    FrameDriver::RunFor(100.0f, 0.5f);
    EXPECT_TRUE(Attribution().empty());
}

}  // namespace
}  // namespace game
