#pragma once

#include <cstdint>

namespace engine {

// Calendar time for the game (daily rewards, timers that run while the app is away). Follows the system clock
// until a test fixes it; then it moves only through Advance(). Every function may be called from any thread.
class WallClock {
public:
    struct CivilTime {
        int year;
        int month;  // 1..12
        int day;    // 1..31
        int hour;   // 0..23
        int minute;
        int second;
        int millisecond;
        int dayOfWeek;  // 0 Sunday .. 6 Saturday
        int dayOfYear;  // 1..366

        bool operator==(const CivilTime&) const = default;
    };

    static int64_t NowUnixMs();
    static int64_t NowUnixSeconds();  // rounded down, also before 1970

    // Local minus UTC in minutes now; the system zone (daylight saving included) unless set.
    static int TimeZoneOffsetMinutes();

    static void SetFixed(int64_t unixMs);
    static void Advance(int64_t ms);  // fixed mode only; otherwise logged and ignored
    // Offsets beyond +-18 hours are refused.
    static void SetTimeZoneOffsetMinutes(int offsetMinutes);
    // Back to the system clock and the system time zone.
    static void UseSystem();

    static CivilTime UtcNow();
    static CivilTime LocalNow();

    // Proleptic Gregorian calendar; results saturate at the ends of the int64 millisecond range.
    static CivilTime ToCivil(int64_t unixMs, int offsetMinutes);
    // Milliseconds since 1970 for a UTC time. Out-of-range fields carry over as timegm does (month 13 is
    // January of the next year, day 0 the last day of the previous month).
    static int64_t FromCivilUtc(int year, int month, int day, int hour, int minute, int second);
};

}  // namespace engine
