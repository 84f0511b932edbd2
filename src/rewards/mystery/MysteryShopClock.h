#pragma once

#include <cstdint>

#include "src/data/cache/MysteryInfoNetData.h"

namespace game {

// The mystery shop's timers over the shared shop state: a one-second tick that counts the card row down to -1
// and each counting bronze box down to 0, the time spent in the background taken off at the first frame back,
// and the decision to ask "arcane/shop" again when the card row runs out. Times are Unix seconds (pause) and
// frame seconds (tick). Main thread.
class MysteryShopClock {
public:
    // The shortest wait between an answer and the next automatic ask, so a server that keeps answering a row
    // at 0 or below is not asked on every frame.
    static constexpr int64_t kReaskSeconds = 5;

    // Each entry: a failed ask of an earlier showing no longer blocks the automatic ask.
    void Enter() { isRequest_ = false; }
    // The app went to the background.
    void Pause(int64_t now) { pauseStartTime_ = now; }
    // Resumed or focused again; only the first of the two takes the pause off.
    void Resume(int64_t now);
    // One frame of `dt` seconds at Unix time `now` over `info`; true when "arcane/shop" is to be asked now
    // (the clock then counts a request in flight).
    bool Frame(MysteryInfoNetData& info, float dt, int64_t now);
    // Any answer to the ask at `now`; only a "200" reply (`ok`) lets the clock ask again on its own.
    void Answered(int64_t now, bool ok);

    bool IsRequest() const { return isRequest_; }
    int64_t PauseTime() const { return pauseTime_; }

private:
    float startTime_ = 0;
    int64_t pauseStartTime_ = 0;
    int64_t pauseTime_ = 0;
    bool isRequest_ = false;
    bool answered_ = false;
    int64_t lastAnswer_ = 0;
};

}  // namespace game
