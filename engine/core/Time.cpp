/*
 * Advances the frame clocks, counting a negative frame length as zero; at time scale 0.5, a 0.02 s
 * frame adds 0.01 s of game time.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(float unscaledSeconds) {
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    gameTime_ += deltaTime_;
    realTime_ += unscaledSeconds;
    ++frameCount_;
}

void Time::Reset() {
    gameTime_ = 0;
    realTime_ = 0;
    deltaTime_ = 0;
    unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
}

}  // namespace engine
