/*
 * Forwards an ad name to the interstitial list of the given picker window, adding or removing it;
 * no state is kept.
 */
#include "src/platform/AdTestIntertitialSelecter.h"

#include "src/platform/SelectServiceWindow.h"

namespace game {

void AdTestIntertitialSelecter::Add(SelectServiceWindow& window, const std::string& name) {
    window.Add2IntertitialAds(name);
}

void AdTestIntertitialSelecter::Remove(SelectServiceWindow& window, const std::string& name) {
    window.RemoveFromIntertitialAds(name);
}

}  // namespace game
