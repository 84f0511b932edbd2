#pragma once

namespace engine {

// The three frame clocks, advanced by the World once per frame. Main thread only.
// Game time is scaled by the time scale (0 freezes it); unscaled delta and real time are not.
class Time {
public:
    static double GameTime() { return gameTime_; }
    static float DeltaTime() { return deltaTime_; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static double RealtimeSinceStartup() { return realTime_; }  // the unscaled clock
    static long long FrameCount() { return frameCount_; }
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Frame loop only: starts a frame that lasted `unscaledSeconds` of real time.
    static void BeginFrame(float unscaledSeconds);
    // Real time that passes outside frames (the app in the background).
    static void AddRealTime(double seconds) { realTime_ += seconds; }
    static void Reset();

private:
    static inline double gameTime_ = 0;
    static inline double realTime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline long long frameCount_ = 0;
};

}  // namespace engine
