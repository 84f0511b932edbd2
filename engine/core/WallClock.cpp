/*
 * Tells the time and the zone offset, from the system or from values set by hand, and converts
 * between Unix milliseconds and calendar fields. The hand-set values share one mutex-guarded
 * state, and each has a flag that says whether it replaces the system's. Conversions go through
 * whole days since 1970 with floor division, so earlier instants take the same path, and results
 * outside int64 saturate.
 */
#include "engine/core/WallClock.h"

#include <time.h>

#include <chrono>
#include <limits>
#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kMaxOffsetMinutes = 18 * 60;
constexpr int64_t kMsPerDay = 86'400'000;

struct ClockState {
    std::mutex mutex;
    bool fixed = false;
    int64_t fixedMs = 0;
    bool offsetSet = false;
    int offsetMinutes = 0;
};

ClockState& Clocks() {
    static ClockState state;
    return state;
}

// Plain division rounds toward zero, which would put 1 ms before 1970 on day 0. Here -1 over a day
// gives day -1, leaving 86399999 ms as the time of day.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r)) {
        // Addition overflows only when both operands have the same sign, so the sign of b tells
        // which end was passed.
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return r;
}

// Days since 1970-01-01 for a proleptic Gregorian date; H. Hinnant's days_from_civil.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before. For 1970-01-01 that is year 1969 with doy 306, and the sum comes to 719468
    // - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil: day 0 gives era 4, yoe 369, doy 306 and mp 10, which is 1 January
// 1970.
void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

int SystemOffsetMinutes(int64_t unixMs) {
    time_t t = static_cast<time_t>(FloorDiv(unixMs, 1000));
    struct tm local {};
    if (localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace

int64_t WallClock::NowUnixMs() {
    ClockState& s = Clocks();
    {
        std::lock_guard lock(s.mutex);
        if (s.fixed) return s.fixedMs;
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t WallClock::NowUnixSeconds() { return FloorDiv(NowUnixMs(), 1000); }

int WallClock::TimeZoneOffsetMinutes() {
    ClockState& s = Clocks();
    {
        std::lock_guard lock(s.mutex);
        if (s.offsetSet) return s.offsetMinutes;
    }
    // The block above has released the mutex, which NowUnixMs locks again; std::mutex is not
    // recursive.
    return SystemOffsetMinutes(NowUnixMs());
}

void WallClock::SetFixed(int64_t unixMs) {
    ClockState& s = Clocks();
    std::lock_guard lock(s.mutex);
    s.fixed = true;
    s.fixedMs = unixMs;
}

void WallClock::Advance(int64_t ms) {
    ClockState& s = Clocks();
    std::lock_guard lock(s.mutex);
    if (!s.fixed) {
        Log::Warning("WallClock: Advance ignored; the clock follows the system (call SetFixed first)");
        return;
    }
    s.fixedMs = SaturatingAdd(s.fixedMs, ms);
}

void WallClock::SetTimeZoneOffsetMinutes(int offsetMinutes) {
    // Offsets beyond 18 hours either way are refused, and the setting in force stays.
    if (offsetMinutes < -kMaxOffsetMinutes || offsetMinutes > kMaxOffsetMinutes) {
        Log::Warning("WallClock: time zone offset " + std::to_string(offsetMinutes) + " minutes refused");
        return;
    }
    ClockState& s = Clocks();
    std::lock_guard lock(s.mutex);
    s.offsetSet = true;
    s.offsetMinutes = offsetMinutes;
}

void WallClock::UseSystem() {
    ClockState& s = Clocks();
    std::lock_guard lock(s.mutex);
    s.fixed = false;
    s.offsetSet = false;
}

WallClock::CivilTime WallClock::UtcNow() { return ToCivil(NowUnixMs(), 0); }

WallClock::CivilTime WallClock::LocalNow() {
    // One reading for both, so the offset belongs to the same instant.
    ClockState& s = Clocks();
    // Read before the lock below is taken, since NowUnixMs locks the same mutex.
    int64_t now = NowUnixMs();
    int offset;
    {
        std::lock_guard lock(s.mutex);
        offset = s.offsetSet ? s.offsetMinutes : SystemOffsetMinutes(now);
    }
    return ToCivil(now, offset);
}

WallClock::CivilTime WallClock::ToCivil(int64_t unixMs, int offsetMinutes) {
    const int64_t local = SaturatingAdd(unixMs, static_cast<int64_t>(offsetMinutes) * 60'000);
    const int64_t days = FloorDiv(local, kMsPerDay);
    const int64_t msOfDay = local - days * kMsPerDay;

    CivilTime c{};
    int64_t year;
    CivilFromDays(days, year, c.month, c.day);
    c.year = static_cast<int>(year);  // int64 ms spans about +-292 million years
    c.hour = static_cast<int>(msOfDay / 3'600'000);
    c.minute = static_cast<int>(msOfDay / 60'000 % 60);
    c.second = static_cast<int>(msOfDay / 1000 % 60);
    c.millisecond = static_cast<int>(msOfDay % 1000);
    // The remainder runs from -6 to 6, and adding 11 makes it positive before the second one: day
    // 0 gives 4, day -1 gives 3.
    c.dayOfWeek = static_cast<int>((days % 7 + 11) % 7);  // 1970-01-01 was a Thursday (4)
    c.dayOfYear = static_cast<int>(days - DaysFromCivil(year, 1, 1) + 1);
    return c;
}

int64_t WallClock::FromCivilUtc(int year, int month, int day, int hour, int minute, int second) {
    // Months carry into years first; the remaining fields are linear in days and seconds.
    const int64_t monthIndex = static_cast<int64_t>(month) - 1;
    // Month 14 of 2023 has index 13 and becomes month 2 of 2024; month 0 becomes December of the
    // year before.
    const int64_t y = static_cast<int64_t>(year) + FloorDiv(monthIndex, 12);
    const int64_t m = monthIndex - FloorDiv(monthIndex, 12) * 12 + 1;
    // Counting on from the first of the month lets days run over: day 0 is the last day of the
    // month before.
    const int64_t days = DaysFromCivil(y, m, 1) + static_cast<int64_t>(day) - 1;
    // Even for the extreme int inputs the seconds fit in int64; only the step to milliseconds can overflow.
    const int64_t seconds =
        days * 86'400 + static_cast<int64_t>(hour) * 3'600 + static_cast<int64_t>(minute) * 60 + second;
    int64_t ms;
    if (__builtin_mul_overflow(seconds, int64_t{1000}, &ms)) {
        Log::Warning("WallClock: FromCivilUtc date out of range; saturated");
        return seconds > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return ms;
}

}  // namespace engine
