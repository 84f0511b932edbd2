#pragma once

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine log. Any thread may write; sinks are called under the log's lock, so a sink must not log.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    // For problems met again on every read (a damaged settings file): each distinct text is logged once.
    static void WarningOnce(std::string_view text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Lines below this level are dropped before reaching any sink.
    static void SetMinimumLevel(LogLevel level);

    // Printing to a terminal stream, on by default; tests switch it off. By default each line goes to standard
    // error at once. With `buffered`, lines wait in memory until Flush, which the program's loop (AppLoop) calls
    // after every frame, and an error line writes everything waiting, itself included, at once (the program's
    // log on standard output). Sinks see every line when it is written either way.
    static void SetConsole(bool on);
    static void SetConsoleOutput(std::FILE* stream, bool buffered);
    // Writes the lines waiting for a buffered console. Any thread; not from a sink.
    static void Flush();
};

// Records every line written while it lives; tests read what the game logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    int sinkId_;
};

}  // namespace engine
