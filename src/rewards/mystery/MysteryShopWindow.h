#pragma once

#include "src/home/lobby/HomeStandInWindow.h"

namespace game {

// The mystery shop (window MysteryShop). The home panel has stored the shop state in DataCache::mysteryInfo
// and closed the top bar and the home screen before it opens; its back button "btnBack" leads back to both on
// Match. The tabs join it with the mystery-shop work. Main thread.
class MysteryShopWindow : public HomeStandInWindow {
public:
    MysteryShopWindow() : HomeStandInWindow("btnBack", 0.2f, 0.2f) {}
};

}  // namespace game
