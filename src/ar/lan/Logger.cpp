#include "src/ar/lan/Logger.h"

#include <cstdio>

#include "engine/core/WallClock.h"

namespace game::Kcp::common {

Logger& Logger::getInstance() {
    static Logger instance;
    return instance;
}

std::string Logger::Line(std::string_view text) {
    const engine::WallClock::CivilTime t = engine::WallClock::LocalNow();
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d:%d[KCP] ", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.millisecond);
    std::string line(stamp);
    line += text;
    return line;
}

void Logger::Write(engine::LogLevel level, std::string_view text) noexcept {
    try {
        engine::Log::Write(level, Line(text));
    } catch (...) {
        // Out of memory or a failing sink: the line is lost, the caller goes on.
    }
}

}  // namespace game::Kcp::common
