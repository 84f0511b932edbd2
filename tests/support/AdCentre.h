#pragma once

namespace testing_support {

inline constexpr const char* kRewardedUnit = "0123456789abcdef";
inline constexpr const char* kInterstitialUnit = "fedcba9876543210";

// The ad centre on its own persistent object, started on the scriptable ad SDK (the platform fakes must be
// up) with both unit ids configured, its rewarded video and interstitial loaded. The fixture's teardown
// resets the world before the fakes go.
void StartAdCentre();

}  // namespace testing_support
