#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// Forwards the game's error lines to the native layer ("logError"), as "Error log,condition=" + message +
// ",stackTrace=" (the engine log carries no stack). Warnings and plain lines stay local. Listens from Start
// until destroyed. The log calls its sinks under its lock, where nothing may log, so lines are collected
// there (any thread) and sent by Update on the main thread.
class LogManager : public engine::Component {
public:
    ~LogManager() override;

    // Sends one error line to the native layer now.
    static void LogError(const std::string& message);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StopListening();

    int sinkId_ = -1;
    std::mutex mutex_;
    std::vector<std::string> pending_;
};

}  // namespace game
