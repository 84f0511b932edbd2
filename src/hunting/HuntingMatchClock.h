#pragma once

#include <cstdint>

namespace game {

// The timing of a running hunting match, kept by its HUD: the wind round's timer, the last-seconds countdown
// with its one-second ticks, and the time the app spent in the background, owed to the match clock until
// the next running frame. The match clock itself (seconds left, the reply's `time`) belongs to the match
// state; Step lowers it. Frame times are seconds, pause moments whole Unix seconds. Main thread.
class HuntingMatchClock {
public:
    static constexpr float kEndCountdownSeconds = 10;  // left on the clock when the countdown starts
    static constexpr float kTickSeconds = 1;

    // What one running frame brought about.
    struct Frame {
        bool over = false;      // the clock ran out now; it stands at 0
        bool newRound = false;  // the round timer ran out (never in the frame that ends the match)
        int ticks = 0;          // clock ticks to play
    };

    // A match whose wind rounds last `roundSeconds`: the round timer full, no countdown, nothing owed.
    void Begin(float roundSeconds);
    // One running frame of `dt` seconds on `clock`: the owed pause first, then the frame. The round timer
    // restarts at its full length when it runs out, whatever the overshoot.
    Frame Step(float& clock, float dt);

    // The app went to the background at `now`.
    void Pause(int64_t now);
    // The app is back (resumed or focused again) at `now`: the time away is owed once.
    void Resume(int64_t now);

    float RefreshTime() const { return refreshTime; }
    bool IsPlayEndTime() const { return isPlayEndTime; }
    int64_t PauseTime() const { return pauseTime; }

private:
    float roundSeconds_ = 0;
    float refreshTime = 0;  // left in the wind round
    float countTime = 0;    // since the last tick
    bool isPlayEndTime = false;
    int64_t pauseTime = 0;       // owed to the clock
    int64_t pauseStartTime = 0;  // 0 while not paused
};

}  // namespace game
