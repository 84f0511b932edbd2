#pragma once

#include <functional>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// The desktop's stand-in for a rewarded video on screen: a full-screen overlay on a canvas of its own, over
// every window, that counts down kSeconds of real time and offers a skip. The count's end calls `finished`,
// the skip `skipped`; either way the overlay then destroys itself, and at most one of the two is called.
// Made by the desktop ad SDK's simulation; the game's windows never see it, as they never see a phone's
// video. Layout (made in code): "SimulatedVideo" with "title", "countdown" (texts) and "btnSkip" (button).
// Main thread.
class SimulatedVideoWindow final : public engine::Component {
public:
    static constexpr const char* kObjectName = "SimulatedVideo";
    static constexpr float kSeconds = 5;
    static constexpr int kSortingOrder = 30000;  // in front of the UI root's canvas
    // Terms of the overlay's texts; the countdown's takes the whole seconds left as {0}.
    static constexpr const char* kTitleTerm = "sim_video_title";
    static constexpr const char* kCountdownTerm = "sim_video_countdown";
    static constexpr const char* kSkipTerm = "sim_video_skip";

    // The overlay, persistent across scene loads; its callbacks run on the main thread in a later frame.
    static SimulatedVideoWindow* Open(std::function<void()> finished, std::function<void()> skipped);

    void Update() override;
    void OnSkip();
    float Remaining() const { return remaining_; }

private:
    void WriteCountdown();
    void End(std::function<void()>& outcome);

    std::function<void()> finished_, skipped_;
    float remaining_ = kSeconds;
    bool ended_ = false;
    engine::Handle<engine::Text> countdown_;
};

}  // namespace game
