#pragma once

namespace game {

// The two kinds of ad the ad layer keeps loaded.
enum class AdType { RewardVideo = 0, Interstitial = 1 };

}  // namespace game
