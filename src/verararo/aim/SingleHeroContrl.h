#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/data/records/OneShotData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/verararo/aim/ArcherEquip.h"
#include "src/verararo/aim/FirstPersonAim.h"

namespace game {

// Turns the player's touch into a shot in every mode with the first-person hand. A press outside the UI
// draws and zooms; at full draw the camera flies to the sight and then follows it; the finger's offset from
// the touch-down point turns the aim like a joystick (a rate, in degrees per second) within fixed limits, a
// resting finger adds a breathing sway; lifting at full draw casts the shot ray and releases, lifting earlier
// cancels. Sits on the root of the hand model; the hand itself is its child "bones". Main thread only.
class SingleHeroContrl : public engine::Component, public FirstPersonAim, public ArcherEquip {
public:
    SingleHeroContrl() : FirstPersonAim(8) {}

    engine::Vector3 ZoomPos{0.05f, 1.71f, 0.1f};

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void TimeOut();
    void ResetPos();
    void OnVertical(const funmsg::Payload& data);
    void SendDir();
    void Shoot();
    OneShotData CalResultPvp(engine::Vector3 hitPos);
    void AutoShoot();
    void DelayReady();

private:
    void SelfLogic();
    void Release();

    engine::Routine AutoShootRoutine();
    engine::Routine DelayReadyRoutine();
};

}  // namespace game
