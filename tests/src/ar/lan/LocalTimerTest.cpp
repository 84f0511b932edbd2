/*
 * Checks that time stamps ignore the time zone while log lines follow it, and that logging never
 * throws at its caller. The wall clock is fixed and its zone offset set by each test that depends
 * on them, so the expected text can be exact. Lines written through Logger reach the engine's log,
 * where the fixture's `log` collects them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "src/ar/lan/LocalTimer.h"
#include "src/ar/lan/Logger.h"
#include "tests/support/EngineTest.h"

namespace game {
namespace {

using Kcp::common::Logger;

class LocalTimerTest : public testing_support::EngineTest {};

TEST_F(LocalTimerTest, GetTimeStampCountsUtcMillisecondsSinceTheEpoch) {
    struct Row {
        int64_t unixMs;
        int offsetMinutes;
    };
    const Row rows[] = {{1000, 0}, {1000, 120}, {1000, -300}, {1'700'000'000'123, 60}};
    for (const Row& row : rows) {
        engine::WallClock::SetFixed(row.unixMs);
        engine::WallClock::SetTimeZoneOffsetMinutes(row.offsetMinutes);
        EXPECT_EQ(LocalTimer::GetTimeStamp(), row.unixMs) << "zone offset " << row.offsetMinutes;
    }
}

TEST_F(LocalTimerTest, ALogLineIsLocalDateAndTimeThenTheMillisecondThenTheText) {
    engine::WallClock::SetFixed(1000 + 42);           // 1970-01-01 00:00:01.042 UTC
    engine::WallClock::SetTimeZoneOffsetMinutes(90);  // 01:30:01 local
    struct Row {
        std::function<void(Logger&, const std::string&)> write;
        engine::LogLevel level;
    };
    const Row rows[] = {
        {[](Logger& l, const std::string& t) { l.Info(t); }, engine::LogLevel::Info},
        {[](Logger& l, const std::string& t) { l.Warn(t); }, engine::LogLevel::Warning},
        {[](Logger& l, const std::string& t) { l.Error(t); }, engine::LogLevel::Error},
        {[](Logger& l, const std::string& t) { l.Trace(t); }, engine::LogLevel::Debug},
    };
    // The log is cleared for each row, so the count of 1 shows that a call writes a single line.
    // Trace arrives as Debug.
    for (const Row& row : rows) {
        log.Clear();
        row.write(Logger::getInstance(), "kcp is null, id:7");
        ASSERT_EQ(log.Lines().size(), 1u);
        // The millisecond is not padded: 42 prints as 42, not 042.
        EXPECT_EQ(log.Lines()[0].text, "1970-01-01 01:30:01:42[KCP] kcp is null, id:7");
        EXPECT_EQ(log.Lines()[0].level, row.level);
    }
    // 1970 has 365 days, so this is midnight UTC on 1 January 1971, shown as 01:30 because the 90
    // minute offset still holds.
    engine::WallClock::SetFixed(86'400'000LL * 365 + 999);  // a year on, the millisecond at its widest
    EXPECT_EQ(Logger::Line("x"), "1971-01-01 01:30:00:999[KCP] x");
}

TEST_F(LocalTimerTest, TheLoggerNeverFailsItsCaller) {
    const int sink =
        engine::Log::AddSink([](const engine::LogLine&) { throw std::runtime_error("sink broke"); });
    EXPECT_NO_THROW(Logger::getInstance().Error("a line no sink can take"));
    // The throwing sink must go before the next line, which checks that the failure left the
    // logger usable.
    engine::Log::RemoveSink(sink);
    Logger::getInstance().Info("and the next one");
    EXPECT_TRUE(log.Contains("[KCP] and the next one"));
}

}  // namespace
}  // namespace game
