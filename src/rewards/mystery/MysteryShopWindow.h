#pragma once

#include "src/home/lobby/HomeStandInWindow.h"
#include "src/net/NetResponse.h"
#include "src/rewards/mystery/MysteryShopClock.h"

namespace game {

// The mystery shop (window MysteryShop). The home panel has stored the shop state in DataCache::mysteryInfo
// and closed the top bar and the home screen before it opens; its back button "btnBack" leads back to both on
// Match. While shown it counts the shared state's timers down and asks "arcane/shop" for a fresh state when the
// card row runs out. Main thread.
class MysteryShopWindow : public HomeStandInWindow {
public:
    MysteryShopWindow() : HomeStandInWindow("btnBack", 0.2f, 0.2f) {}

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // The state answer, for the timer's ask and the dialog's Retry.
    void OnSuccess(const NetResponse& data);

protected:
    void OnEnter() override;

private:
    void RequestState();

    bool inited_ = false;
    MysteryShopClock clock_;
};

}  // namespace game
