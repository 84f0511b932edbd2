#pragma once

#include <string>

#include "src/platform/ads/AdTestSelecter.h"

namespace game {

// One interstitial-test toggle of the server picker's ad panel: switched on, it adds its object's name
// through SelectServiceWindow::Add2IntertitialAds; switched off, it removes it.
class AdTestIntertitialSelecter : public AdTestSelecter {
protected:
    void Add(SelectServiceWindow& window, const std::string& name) override;
    void Remove(SelectServiceWindow& window, const std::string& name) override;
};

}  // namespace game
