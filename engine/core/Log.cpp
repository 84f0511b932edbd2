/*
 * Formats log lines for the console and hands them to registered sinks, with one mutex guarding
 * the shared settings, sinks and waiting text. Console text gathers in `pending`; unbuffered it is
 * written at once, otherwise on an error, at the size limit, on Flush, when the console is
 * switched off or redirected, or at program end. LogCapture is a sink that stores lines under its
 * own mutex for later queries.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <set>
#include <utility>

namespace engine {

namespace {

// A buffered console writes early once this much waits, so a long stretch without frames stays bounded.
constexpr size_t kConsoleBufferLimit = 64 * 1024;

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    // Ids count up and are not handed out again, so removing an old id cannot hit a newer sink.
    int nextId = 1;
    LogLevel minimum = LogLevel::Debug;
    bool console = true;
    std::FILE* stream = stderr;
    bool buffered = false;
    std::string pending;  // formatted lines a buffered console has not written yet

    // Under `mutex`.
    void WritePending() {
        if (pending.empty()) return;
        std::fwrite(pending.data(), 1, pending.size(), stream);
        std::fflush(stream);
        pending.clear();
    }
    // Lines still waiting when the program ends are written on its way out.
    ~LogState() { WritePending(); }
};

LogState& Logs() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = Logs();
    std::lock_guard lock(s.mutex);
    if (level < s.minimum) return;
    LogLine line{level, std::string(text)};
    if (s.console) {
        s.pending += '[';
        s.pending += LogLevelName(level);
        s.pending += "] ";
        s.pending += line.text;
        s.pending += '\n';
        // An error takes the lines waiting before it along, so the order is kept.
        if (!s.buffered || level >= LogLevel::Error || s.pending.size() >= kConsoleBufferLimit) s.WritePending();
    }
    // Sinks run with the mutex held, so they must not call back into Log: a std::mutex cannot be
    // locked twice by one thread. They get the line even when the console is off.
    for (auto& [id, sink] : s.sinks) sink(line);
}

void Log::WarningOnce(std::string_view text) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> seen;
    {
        // The lock covers just the lookup and is released before Write takes the log's own mutex.
        std::lock_guard lock(mutex);
        if (!seen.emplace(text).second) return;
    }
    Write(LogLevel::Warning, text);
}

int Log::AddSink(Sink sink) {
    LogState& s = Logs();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = Logs();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetMinimumLevel(LogLevel level) {
    LogState& s = Logs();
    std::lock_guard lock(s.mutex);
    s.minimum = level;
}

void Log::SetConsole(bool on) {
    LogState& s = Logs();
    std::lock_guard lock(s.mutex);
    if (!on) s.WritePending();
    s.console = on;
}

void Log::SetConsoleOutput(std::FILE* stream, bool buffered) {
    LogState& s = Logs();
    std::lock_guard lock(s.mutex);
    // Must come before the stream changes, or lines logged for the old stream would land in the
    // new one. The stream is not closed here and has to stay open while in use, up to the last
    // write at program end.
    s.WritePending();
    s.stream = stream ? stream : stderr;
    s.buffered = buffered;
}

void Log::Flush() {
    LogState& s = Logs();
    std::lock_guard lock(s.mutex);
    s.WritePending();
}

LogCapture::LogCapture() {
    sinkId_ = Log::AddSink([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

// RemoveSink waits for the log's mutex, so no Write is still inside the sink, which holds `this`,
// when the members go.
LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Takes no lock itself, since Count does.
bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

// Counts lines, not occurrences: a line holding the fragment twice adds 1.
size_t LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
