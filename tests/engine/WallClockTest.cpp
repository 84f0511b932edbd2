/*
 * Checks the static wall clock in two ways: pinned to a fixed time and read back, and as plain
 * conversion between Unix milliseconds and calendar fields. The clock's state is shared, so the
 * first test is one chain in which an offset set early is still in force when a later one is
 * refused. The conversions take their offset as an argument instead. Expected weekdays count from
 * Sunday as 0, days of the year from 1.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace engine {
namespace {

using Civil = WallClock::CivilTime;

// 2024-02-29 12:34:56 UTC, a Thursday and day 60 of a leap year.
constexpr int64_t kLeapDayMs = 1709210096000;

// Puts the system clock back after each test, since a fixed time would otherwise outlive the test
// that set it.
class WallClockTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override {
        WallClock::UseSystem();
        Log::SetConsole(true);
    }
};

TEST_F(WallClockTest, FixedClockMovesOnlyByAdvance) {
    WallClock::SetFixed(kLeapDayMs + 999);
    EXPECT_EQ(WallClock::NowUnixMs(), kLeapDayMs + 999);
    EXPECT_EQ(WallClock::NowUnixSeconds(), kLeapDayMs / 1000);

    // Away for 26 hours: the next day, and the seconds follow.
    WallClock::Advance(26LL * 3600 * 1000);
    EXPECT_EQ(WallClock::NowUnixMs(), kLeapDayMs + 999 + 26LL * 3600 * 1000);
    EXPECT_EQ(WallClock::UtcNow(), (Civil{2024, 3, 1, 14, 34, 56, 999, 5, 61}));
    WallClock::SetTimeZoneOffsetMinutes(-15 * 60);
    EXPECT_EQ(WallClock::TimeZoneOffsetMinutes(), -900);
    EXPECT_EQ(WallClock::LocalNow(), (Civil{2024, 2, 29, 23, 34, 56, 999, 4, 60}));

    // Before 1970 seconds still round down.
    WallClock::SetFixed(-1);
    // Plain C++ division of -1 by 1000 truncates to 0, so -1 needs a floor.
    EXPECT_EQ(WallClock::NowUnixSeconds(), -1);

    LogCapture log;
    WallClock::SetTimeZoneOffsetMinutes(24 * 60);
    // A whole day is refused as an offset, and the earlier -900 minutes stay in place.
    EXPECT_EQ(WallClock::TimeZoneOffsetMinutes(), -900);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused"));

    WallClock::UseSystem();
    WallClock::Advance(1000LL * 3600 * 1000);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Advance ignored"));
    const int64_t system = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
    // The ignored advance was 3,600,000,000 ms, far beyond the 60,000 ms tolerance, so it would
    // show here.
    EXPECT_NEAR(static_cast<double>(WallClock::NowUnixMs()), static_cast<double>(system), 60'000.0);
}

TEST_F(WallClockTest, CivilConversionsRoundTripAcrossMidnightAndYears) {
    EXPECT_EQ(WallClock::FromCivilUtc(2024, 2, 29, 12, 34, 56), kLeapDayMs);
    struct Case {
        int64_t unixMs;
        int offsetMinutes;
        Civil expected;
    };
    const Case cases[] = {
        {kLeapDayMs, 0, {2024, 2, 29, 12, 34, 56, 0, 4, 60}},
        {kLeapDayMs + 123, 0, {2024, 2, 29, 12, 34, 56, 123, 4, 60}},
        // +11:30 crosses into March 1st; -13:00 back into February 28th.
        {kLeapDayMs, 11 * 60 + 30, {2024, 3, 1, 0, 4, 56, 0, 5, 61}},
        {kLeapDayMs, -13 * 60, {2024, 2, 28, 23, 34, 56, 0, 3, 59}},
        {0, 0, {1970, 1, 1, 0, 0, 0, 0, 4, 1}},
        {-1, 0, {1969, 12, 31, 23, 59, 59, 999, 3, 365}},
        {0, -60, {1969, 12, 31, 23, 0, 0, 0, 3, 365}},
        {WallClock::FromCivilUtc(2023, 12, 31, 23, 59, 59), 1, {2024, 1, 1, 0, 0, 59, 0, 1, 1}},
        {WallClock::FromCivilUtc(2000, 12, 31, 0, 0, 0), 0, {2000, 12, 31, 0, 0, 0, 0, 0, 366}},
        {WallClock::FromCivilUtc(1900, 3, 1, 0, 0, 0), 0, {1900, 3, 1, 0, 0, 0, 0, 4, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unixMs << " offset " << c.offsetMinutes);
        const Civil got = WallClock::ToCivil(c.unixMs, c.offsetMinutes);
        EXPECT_EQ(got, c.expected);
        // Back to UTC through the local fields.
        const int64_t local =
            WallClock::FromCivilUtc(got.year, got.month, got.day, got.hour, got.minute, got.second) +
            got.millisecond;
        // The fields hold local time, so the offset comes off again: for 0 at -60 minutes, 23:00
        // on December 31st is -3,600,000 ms, and subtracting -3,600,000 gives 0.
        EXPECT_EQ(local - c.offsetMinutes * 60'000LL, c.unixMs);
    }

    // Fields out of range carry like timegm.
    EXPECT_EQ(WallClock::FromCivilUtc(2023, 14, 29, 12, 34, 56), kLeapDayMs);
    // Day 0 of March is the last day of February, here the 29th.
    EXPECT_EQ(WallClock::FromCivilUtc(2024, 3, 0, 12, 34, 56), kLeapDayMs);
    EXPECT_EQ(WallClock::FromCivilUtc(2024, 2, 28, 36, 34, 56), kLeapDayMs);

    // The ends of the range neither crash nor wrap around.
    EXPECT_EQ(WallClock::FromCivilUtc(std::numeric_limits<int>::max(), 1, 1, 0, 0, 0),
              std::numeric_limits<int64_t>::max());
    // Adding 18 hours to the largest int64_t would overflow, and a wrapped sum would land in a
    // negative year.
    const Civil far = WallClock::ToCivil(std::numeric_limits<int64_t>::max(), 18 * 60);
    EXPECT_GT(far.year, 292'000'000);
}

}  // namespace
}  // namespace engine
