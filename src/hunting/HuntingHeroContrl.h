#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/verararo/aim/ArcherEquip.h"
#include "src/verararo/aim/FirstPersonAim.h"

namespace game {

// The player's first-person archer in a hunting match, on the root of the hand model (the hand itself is
// its child "bones"). A touch outside the interface draws and zooms; at full draw the camera flies to where
// the last aim ended (`HuntingGameConfig::cameraPos`) and then follows the sight anchor, the drag turns the
// aim up to 64 degrees to a side or down and 51.2 up, and a sight with `realShowDis` reads out the depth of
// the animal under it. Lifting at full draw aims 60 m ahead, shifted by the wind, and hands the shot to the
// hunting arrow; lifting earlier cancels. An animal's attack on the player breaks the aim off without a
// shot. The controller lets it act (`canOp`) when play starts and after every shot.
//
// Bus: hears "Msg_OnVertical" (int, the hand's player index) and "Msg_HuntingAnimalATK" (int, the attacked
// hunter); sends "Msg_AimPos", "Msg_DisableAim", "Msg_HuntingIsPlayerOrAI" (1), "Msg_HitPos" (the aim point)
// and "Msg_Shoot", and "Msg_Ready" without an argument after a shot or with true after an attack. Metres,
// seconds of game time. Main thread only.
class HuntingHeroContrl : public engine::Component, public FirstPersonAim, public ArcherEquip {
public:
    static constexpr float kShotReach = 60;        // metres from the camera to the aim point
    static constexpr float kSightRayLength = 500;  // metres the sight's distance ray reaches

    HuntingHeroContrl() : FirstPersonAim(16) {}

    engine::Vector3 ZoomPos;  // the zoom's destination, taken from HuntingGameConfig::cameraPos at each draw
    bool isFirstShoot = false;  // the anchor has taken the camera's pose of the first completed draw

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The hand back to idle; the aim stays where the last shot left it.
    void ResetPos();
    void OnVertical(const funmsg::Payload& data);
    void AnimalATK(const funmsg::Payload& ob);
    // The release: a shot at full draw, else the cancel.
    void ShootArrow();
    void SendDir();
    void Shoot();
    // The HUD's distance label shows the depth of the animal under the sight, or hides.
    void UpdateSightDistance();

private:
    void SelfLogic();
    void Listen(bool on);

    bool listening_ = false;
};

}  // namespace game
