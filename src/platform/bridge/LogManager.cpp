/*
 * Carries error lines to the native layer in two steps: the sink fills pending_ under the mutex,
 * and Update drains it.
 */
#include "src/platform/bridge/LogManager.h"

#include "engine/core/Log.h"
#include "src/platform/bridge/NativeLayer.h"
#include "src/platform/bridge/NativeNames.h"

namespace game {

LogManager::~LogManager() { StopListening(); }

void LogManager::LogError(const std::string& message) {
    NativeLayer::Instance().CallStatic(native::kLogError, {message});
}

void LogManager::Start() {
    if (sinkId_ >= 0) return;
    sinkId_ = engine::Log::AddSink([this](const engine::LogLine& line) {
        if (line.level != engine::LogLevel::Error) return;
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(line.text);
    });
}

void LogManager::Update() {
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The swap empties the queue and releases the mutex before LogError runs, so an error
        // logged by the native call can be queued without a deadlock.
        lines.swap(pending_);
    }
    for (const std::string& line : lines) LogError("Error log,condition=" + line + ",stackTrace=");
}

void LogManager::OnDestroy() { StopListening(); }

void LogManager::StopListening() {
    // OnDestroy and the destructor both come here; the second finds -1 and does nothing.
    if (sinkId_ < 0) return;
    engine::Log::RemoveSink(sinkId_);
    sinkId_ = -1;
}

}  // namespace game
