#pragma once

#include <string>

namespace game {

struct BonusData;

// Today's video-box target and progress, as the bonus panel and the video-box window show them. The target
// is frozen for the day in the stored settings kLimitKey and kDateKey: a target stored on today's day of the
// year stands (the year is not compared), any other is replaced by the record's. Done counts today's
// rewarded videos and interstitials. A target of 0 shows full. Main thread.
struct VideoTaskProgress {
    static constexpr const char* kLimitKey = "VideoTaskLimit";
    static constexpr const char* kDateKey = "VideoTaskDate";

    int target = 0;
    int shown = 0;      // min(target, done); the target once the box is taken
    int done = 0;
    float fill = 0;     // shown over target
    bool taken = false; // the box was taken today

    static VideoTaskProgress Today(const BonusData& record);
    // The box picture of a video-box quality, "chest/box_1" to "chest/box_4"; empty for any other quality,
    // which leaves the picture the layout has.
    static std::string BoxSprite(int quality);
    static int TodayTarget(int recordTarget);
    bool Ready() const { return !taken && done >= target; }
    std::string Text() const { return std::to_string(shown) + "/" + std::to_string(target); }
};

}  // namespace game
