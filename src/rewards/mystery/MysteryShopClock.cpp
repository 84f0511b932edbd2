#include "src/rewards/mystery/MysteryShopClock.h"

#include <algorithm>
#include <cstdint>

namespace game {

namespace {

constexpr int kMysteryShopClockBronze = 1;

// Takes `seconds` off every counting bronze box, stopping at 0 (its free opening becomes available).
void CountBronze(MysteryInfoNetData& info, int64_t seconds) {
    for (MysteryBoxItem& box : info.boxesList.items) {
        if (box.boxType == kMysteryShopClockBronze && box.coolDown > 0)
            box.coolDown = static_cast<int>(std::max<int64_t>(0, box.coolDown - seconds));
    }
}

}  // namespace

void MysteryShopClock::Resume(int64_t now) {
    if (pauseStartTime_ == 0) return;
    pauseTime_ = std::max<int64_t>(0, now - pauseStartTime_);
    pauseStartTime_ = 0;
}

bool MysteryShopClock::Frame(MysteryInfoNetData& info, float dt, int64_t now) {
    int& row = info.cardsList.coolDown;
    if (pauseTime_ != 0) {
        // The row may fall below -1 here: that only makes it ask at once.
        if (row >= 0) row = static_cast<int>(std::max<int64_t>(INT32_MIN, row - pauseTime_));
        CountBronze(info, pauseTime_);
        pauseTime_ = 0;
    }
    startTime_ += dt;
    if (startTime_ >= 1.0f) {
        startTime_ = 0;
        if (row >= 0) --row;
        CountBronze(info, 1);
    }
    if (row > 0 || isRequest_) return false;
    if (answered_ && now - lastAnswer_ < kReaskSeconds) return false;
    isRequest_ = true;
    return true;
}

void MysteryShopClock::Answered(int64_t now, bool ok) {
    answered_ = true;
    lastAnswer_ = now;
    if (ok) isRequest_ = false;
}

}  // namespace game
