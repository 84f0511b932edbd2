#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/replies/NetResponse.h"

namespace game {

// The road of a head button to the player's own profile (the top bar's, the home panel's and the shop page's):
// ignored while the touch gate LobbyWindow::canTouch is shut, unless made ungated (the shop page has no gate); logged out, the login prompt with "Login" left; else
// "career/info" behind `Waiting` with the button off until the answer. A transport failure with the network up
// is repeated silently twice, then "Retry"/"Cancel" (Retry starts over); with the network down the lost-login
// dialog; another code its translated message; "200" stores the record in DataCache::careerData, notes
// whether the home screen is showing and opens `Profile` as the own one.
//
// It lives inside its owner (a window or panel) and acts only while that owner does. Main thread.
class OwnProfileOpener {
public:
    static constexpr int kSilentRetries = 2;

    enum class Gate { LobbyTouch, None };

    explicit OwnProfileOpener(engine::Object& owner, Gate gate = Gate::LobbyTouch) : owner_(&owner), gate_(gate) {}

    void SetButton(engine::Button* button);
    // The button's tap.
    void Open();
    int TryTime() const { return tryTime_; }

private:
    void Send();
    void OnGetCareerInfo(const NetResponse& data);

    engine::Handle<engine::Object> owner_;
    engine::Handle<engine::Button> button_;
    Gate gate_;
    int tryTime_ = 0;
};

}  // namespace game
