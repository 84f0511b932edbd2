#pragma once

#include <cstddef>

namespace testing_support {

class FakeAdMediation;

inline constexpr const char* kRewardedUnit = "0123456789abcdef";
inline constexpr const char* kInterstitialUnit = "fedcba9876543210";

// The ad centre on its own persistent object, started on the scriptable ad SDK (the platform fakes must be
// up) with both unit ids configured, its rewarded video and interstitial loaded. The fixture's teardown
// resets the world before the fakes go.
void StartAdCentre();

// One interstitial rule for this device's country that shows on every career level, its record read and the
// rule selected.
void InterstitialOnEveryLevel();
// How many interstitials the ad SDK has been asked to show.
size_t InterstitialsShown(const FakeAdMediation& ads);

}  // namespace testing_support
