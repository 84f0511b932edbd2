#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace game::Kcp::common {

// The session layer's log writer: one engine-log line per call, the local date and time, ":", the
// millisecond and "[KCP] " before the text, e.g. "2024-03-05 14:07:09:42[KCP] remove drop :17". No level
// filtering of its own. Any thread; it never fails its caller (a line it cannot make or write is lost).
class Logger {
public:
    static Logger& getInstance();

    void Info(std::string_view text) noexcept { Write(engine::LogLevel::Info, text); }
    void Warn(std::string_view text) noexcept { Write(engine::LogLevel::Warning, text); }
    void Error(std::string_view text) noexcept { Write(engine::LogLevel::Error, text); }
    void Trace(std::string_view text) noexcept { Write(engine::LogLevel::Debug, text); }

    // The line for `text` at the current local time.
    static std::string Line(std::string_view text);

private:
    static void Write(engine::LogLevel level, std::string_view text) noexcept;
};

}  // namespace game::Kcp::common
