#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/verararo/aim/ArcherEquip.h"
#include "src/verararo/aim/FirstPersonAim.h"

namespace game {

// The archer of the AR games, on the root of the hand model under the AR camera. A touch outside the UI
// (the mouse button or the first finger) draws and narrows the view by the sight's zoom; at full draw the
// hand moves in to aim; lifting then shoots toward the point kAimDistance units out through the sight, and
// a new arrow is asked for one second later ("Msg_Ready"); lifting earlier cancels and the view widens back
// before the next draw. The player turns the view by moving the device, so the aim's drag turn and sway go
// unused. The camera is the single-player controller's "arcamera", or in the multi-player game
// "AR Session Origin/AR Camera". Main thread only.
class ARHeroContrl : public engine::Component, public FirstPersonAim, public ArcherEquip {
public:
    static constexpr float kAimDistance = 30;
    static constexpr float kReadyDelay = 1;
    static inline const engine::Vector3 kZoomPos{-0.01f, -0.018f, -0.4627f};

    ARHeroContrl() : FirstPersonAim(0) {}

    bool canShoot = false;
    engine::Vector3 ZoomPos = kZoomPos;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ResetPos();
    void OnVertical(const funmsg::Payload& data);
    void SendDir();
    void Shoot();

private:
    void FindCamera();
    void Release();
    void Cancel();
    engine::Routine DelayReady();
};

}  // namespace game
