/*
 * Advances the match clock frame by frame and reports the end of the match, new wind rounds and
 * countdown ticks to the caller.
 */
#include "src/hunting/HuntingMatchClock.h"

namespace game {

void HuntingMatchClock::Begin(float roundSeconds) {
    roundSeconds_ = roundSeconds;
    refreshTime = roundSeconds;
    countTime = 0;
    isPlayEndTime = false;
    pauseTime = 0;
}

HuntingMatchClock::Frame HuntingMatchClock::Step(float& clock, float dt) {
    Frame frame;
    // Time away lowers only the match clock, not the wind round: 30 s left and 12 s owed give 18 s
    // before this frame's `dt`.
    if (pauseTime != 0) {
        clock -= static_cast<float>(pauseTime);
        pauseTime = 0;
    }
    clock -= dt;
    if (clock <= 0) {
        frame.over = true;
        clock = 0;
    }
    refreshTime -= dt;
    if (refreshTime <= 0 && !frame.over) {
        refreshTime = roundSeconds_;
        frame.newRound = true;
    }
    if (clock <= kEndCountdownSeconds && !isPlayEndTime) {
        isPlayEndTime = true;
        ++frame.ticks;
    }
    // The starting frame counts too. With `dt` 0.4 the clock falls from 10.2 to 9.8 and ticks at
    // once, then ticks again two frames later, when `countTime` reaches 1.2; the extra 0.2 is
    // dropped.
    if (isPlayEndTime) {
        countTime += dt;
        if (countTime >= kTickSeconds) {
            countTime = 0;
            ++frame.ticks;
        }
    }
    return frame;
}

void HuntingMatchClock::Pause(int64_t now) { pauseStartTime = now; }

void HuntingMatchClock::Resume(int64_t now) {
    if (pauseStartTime == 0) return;
    // A clock set back while away gives the match no extra time.
    pauseTime = now > pauseStartTime ? now - pauseStartTime : 0;
    pauseStartTime = 0;
}

}  // namespace game
