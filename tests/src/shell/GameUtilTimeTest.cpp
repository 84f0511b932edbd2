/*
 * Checks GameUtil's time helpers: durations written as text, Unix seconds turned into local
 * date-times and back, whole-second differences, and the test for neighbouring days. The
 * conversions depend on shared state, the zone offset of WallClock, so the tests that convert set
 * the offset or the system zone first. Both directions have to use the same offset, the one valid
 * at the epoch, or a value would not survive the round trip.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "src/shell/util/GameUtil.h"
#include "tests/support/GameTest.h"

using game::GameUtil;

namespace {

class GameUtilTimeTest : public testing_support::GameTest {};

TEST_F(GameUtilTimeTest, DurationTexts) {
    struct Case {
        int64_t seconds;
        // Hours do not wrap at 24: 90000 seconds are 25:00:00.
        const char* hms;
        // Minutes take in the hours: 3661 seconds are 61:01.
        const char* ms;
        // Starts at the largest unit that is not zero and then shows the smaller ones even at
        // zero, as in "1d 0h 0m". Seconds are dropped, but anything under a minute, negative
        // counts included, reads "1m".
        const char* dhm;
    };
    // The last case does not fit in 32 bits: 5000000000 seconds are 1388888 hours and 3200
    // seconds, hence 53:20, and those hours are 57870 days and 8 hours.
    const std::vector<Case> cases = {
        {0, "00:00:00", "00:00", "1m"},
        {-5, "00:00:-05", "00:-05", "1m"},
        {59, "00:00:59", "00:59", "1m"},
        {60, "00:01:00", "01:00", "1m"},
        {3599, "00:59:59", "59:59", "59m"},
        {3600, "01:00:00", "60:00", "1h 0m"},
        {3661, "01:01:01", "61:01", "1h 1m"},
        {6000, "01:40:00", "100:00", "1h 40m"},
        {86400, "24:00:00", "1440:00", "1d 0h 0m"},
        {90000, "25:00:00", "1500:00", "1d 1h 0m"},
        {86400 + 3600 + 60 + 1, "25:01:01", "1501:01", "1d 1h 1m"},
        {360000, "100:00:00", "6000:00", "4d 4h 0m"},
        {5'000'000'000, "1388888:53:20", "83333333:20", "57870d 8h 53m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameUtil::ConvertToTimeStr(c.seconds), c.hms) << c.seconds;
        EXPECT_EQ(GameUtil::ConvertToTimeStrMS(c.seconds), c.ms) << c.seconds;
        EXPECT_EQ(GameUtil::ConvertToTimeStrDHM(c.seconds), c.dhm) << c.seconds;
    }
}

TEST_F(GameUtilTimeTest, UnixSecondsReadIntoTheLocalZoneWithTheEpochOffset) {
    engine::WallClock::SetTimeZoneOffsetMinutes(8 * 60);
    EXPECT_EQ(GameUtil::LocalEpochOffsetMinutes(), 480);

    const std::optional<GameUtil::LocalDateTime> epoch = GameUtil::GetTime("0");
    ASSERT_TRUE(epoch);
    // Second 0 is midnight UTC, which is 08:00 at +480 minutes.
    EXPECT_EQ(*epoch, GameUtil::MakeDateTime(1970, 1, 1, 8, 0, 0));
    // 1 January 1970 was a Thursday.
    EXPECT_EQ(epoch->dayOfWeek, 4);

    const std::optional<GameUtil::LocalDateTime> t = GameUtil::GetTime("1700000000");
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, GameUtil::MakeDateTime(2023, 11, 15, 6, 13, 20));
    EXPECT_EQ(GameUtil::ConvertDateTimeString(GameUtil::MakeDateTime(2023, 11, 15, 6, 13, 20)), "1700000000");
    // Local midnight at +08:00 comes 8 * 3600 = 28800 seconds before the epoch.
    EXPECT_EQ(GameUtil::ConvertDateTimeString(GameUtil::MakeDateTime(1970, 1, 1, 0, 0, 0)), "-28800");
}

// The system zone of the process for one test.
class SystemZone {
public:
    explicit SystemZone(const char* zone) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library read the changed variable; the destructor needs the same call after
        // restoring it.
        tzset();
    }
    ~SystemZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            // A variable that was not set has to be removed again, since an empty TZ does not mean
            // the same as an absent one.
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST_F(GameUtilTimeTest, SystemZoneUsesItsOffsetOf1970NotTodays) {
    if (!std::filesystem::exists("/usr/share/zoneinfo/Asia/Singapore")) GTEST_SKIP() << "no zone data";
    SystemZone zone("Asia/Singapore");  // +07:30 in 1970, +08:00 since 1982
    // With the clock fixed in 2024 the current offset is 480 minutes, while the epoch offset has
    // to be 450. The two differ, so using the wrong one shows up as half an hour.
    engine::WallClock::SetFixed(engine::WallClock::FromCivilUtc(2024, 7, 1, 0, 0, 0));
    ASSERT_EQ(engine::WallClock::TimeZoneOffsetMinutes(), 480);
    EXPECT_EQ(GameUtil::LocalEpochOffsetMinutes(), 450);
    EXPECT_EQ(GameUtil::GetTime("0"), GameUtil::MakeDateTime(1970, 1, 1, 7, 30, 0));
    // If just one direction used 480 instead of 450, the result would be off by 1800 seconds.
    EXPECT_EQ(GameUtil::ConvertDateTimeString(*GameUtil::GetTime("1700000000")), "1700000000");

    engine::WallClock::SetTimeZoneOffsetMinutes(-300);  // a zone set on the clock is taken as it is
    EXPECT_EQ(GameUtil::LocalEpochOffsetMinutes(), -300);
}

TEST_F(GameUtilTimeTest, RoundTripsKeepEverySecondCountIn64Bits) {
    // UTC, a zone east, a zone west, and one that is not a whole number of hours.
    for (int offset : {0, 480, -300, 330}) {
        engine::WallClock::SetTimeZoneOffsetMinutes(offset);
        // Covers both sides of the signed 32-bit limits and the start of year 1 and end of year
        // 9999, which the offsets push into the neighbouring year.
        for (const char* s :
             {"0", "1", "-1", "59", "86399", "951782400", "2147483647", "-2147483648", "2147483648",
              "4102444800", "-62135596800", "253402300799", "999999999999999"}) {
            const std::optional<GameUtil::LocalDateTime> t = GameUtil::GetTime(s);
            ASSERT_TRUE(t) << s;
            EXPECT_EQ(GameUtil::ConvertDateTimeString(*t), s) << s << " at offset " << offset;
        }
    }
}

TEST_F(GameUtilTimeTest, ConversionTruncatesTowardZeroAndRefusesNonNumbers) {
    engine::WallClock::SetTimeZoneOffsetMinutes(0);
    // This is -0.5 seconds, cut to 0; rounding down would give -1.
    EXPECT_EQ(GameUtil::ConvertDateTimeString(GameUtil::MakeDateTime(1969, 12, 31, 23, 59, 59, 500)), "0");
    EXPECT_EQ(GameUtil::ConvertDateTimeString(GameUtil::MakeDateTime(1969, 12, 31, 23, 59, 59, 0)), "-1");
    EXPECT_EQ(GameUtil::ConvertDateTimeString(GameUtil::MakeDateTime(1970, 1, 1, 0, 0, 1, 999)), "1");

    // Signs other than a leading minus, blanks, fractions and exponents are refused. The last
    // entry has sixteen digits, one more than the longest number the round trips accept.
    for (const char* bad : {"", "-", "12a", " 12", "12 ", "+5", "1.5", "1e3", "null", "1000000000000000"}) {
        EXPECT_FALSE(GameUtil::GetTime(bad)) << bad;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not a whole number of Unix seconds"));
}

TEST_F(GameUtilTimeTest, TimeOffsetIsWholeSecondsTowardZero) {
    const auto pre = GameUtil::MakeDateTime(2024, 3, 10, 10, 0, 0, 0);
    // The result is first minus second: 5.9 seconds give 5, and swapped, -5.9 give -5.
    EXPECT_EQ(GameUtil::GetTimeOffset(GameUtil::MakeDateTime(2024, 3, 10, 10, 0, 5, 900), pre), 5);
    EXPECT_EQ(GameUtil::GetTimeOffset(pre, GameUtil::MakeDateTime(2024, 3, 10, 10, 0, 5, 900)), -5);
    EXPECT_EQ(GameUtil::GetTimeOffset(GameUtil::MakeDateTime(2024, 3, 11, 10, 0, 0), pre), 86400);
}

TEST_F(GameUtilTimeTest, ConsecutiveDays) {
    struct Case {
        GameUtil::LocalDateTime day1;
        GameUtil::LocalDateTime day2;
        bool next;
    };
    // Noon by default, so cases that name no hour have equal clock times.
    const auto d = [](int y, int m, int day, int h = 12) {
        return GameUtil::MakeDateTime(y, m, day, h, 0, 0);
    };
    // True just when day2 is the calendar day right after day1, so the same day, a gap and the
    // reverse order all fail, also across a month or year end.
    const std::vector<Case> cases = {
        {d(2023, 2, 28), d(2023, 3, 1), true},
        {d(2023, 2, 28, 0), d(2023, 3, 1, 23), true},  // clock times do not matter within a year
        {d(2024, 2, 28), d(2024, 3, 1), false},        // leap year: 29 February lies between
        {d(2024, 2, 29), d(2024, 3, 1), true},
        {d(2023, 5, 4), d(2023, 5, 4), false},
        {d(2023, 5, 4), d(2023, 5, 6), false},
        {d(2023, 5, 5), d(2023, 5, 4), false},
        {d(2021, 12, 31), d(2022, 1, 1), true},         // Friday to Saturday
        {d(2022, 12, 31, 23), d(2023, 1, 1, 1), true},  // Saturday to Sunday
        {d(2022, 12, 30), d(2023, 1, 1), false},
        {d(2022, 12, 25), d(2023, 1, 2), false},  // Sunday to Monday, but a week apart
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameUtil::isDayContonue(c.day1, c.day2), c.next)
            << c.day1.year << "-" << c.day1.month << "-" << c.day1.day << " -> " << c.day2.year << "-"
            << c.day2.month << "-" << c.day2.day;
    }
}

// Both dates keep the same default day of week, though they are a Friday and a Saturday. The step
// over the year end must therefore be worked out from year, month and day.
TEST_F(GameUtilTimeTest, CallerFilledDatesNeedNoDerivedFields) {
    GameUtil::LocalDateTime a{};
    a.year = 2021;
    a.month = 12;
    a.day = 31;
    GameUtil::LocalDateTime b{};
    b.year = 2022;
    b.month = 1;
    b.day = 1;
    EXPECT_TRUE(GameUtil::isDayContonue(a, b));
}

}  // namespace
