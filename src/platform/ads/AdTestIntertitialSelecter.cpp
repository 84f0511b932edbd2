/*
 * Points the toggle handling inherited from AdTestSelecter at the window's interstitial list by
 * overriding its add and remove steps.
 */
#include "src/platform/ads/AdTestIntertitialSelecter.h"

#include "src/platform/bridge/SelectServiceWindow.h"

namespace game {

void AdTestIntertitialSelecter::Add(SelectServiceWindow& window, const std::string& name) {
    window.Add2IntertitialAds(name);
}

void AdTestIntertitialSelecter::Remove(SelectServiceWindow& window, const std::string& name) {
    window.RemoveFromIntertitialAds(name);
}

}  // namespace game
