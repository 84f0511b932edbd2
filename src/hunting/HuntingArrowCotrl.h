#pragma once

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class Breath;

// The arrow of either hunter in a hunting match, on the arrow model's root. The match controller makes one
// for each shot, parks it below the map and sets whose hand launches it and how fast it flies. The aim
// ("Msg_HitPos") and launch ("Msg_Shoot") carry no sender, so "Msg_HuntingIsPlayerOrAI" first arms the
// arrows of one shooter and disarms all others. Launched, it flies straight, rolling, until an animal or a
// stopping volume stops it, it has come 60 m from the hand (its length included) or it reaches the ground;
// 2 s after its flight ends it is destroyed. Metres, seconds of game time. Main thread only.
class HuntingArrowCotrl : public engine::Component {
public:
    static constexpr const char* kFlyingEffectPath = "prefab/arrow/Effect_Arrow_Flying";
    static constexpr float kRollDegreesPerSecond = 1200;
    static constexpr float kGroundHeight = 0.09f;
    static constexpr float kRemoveAfterSeconds = 2;
    static constexpr float kShakeSeconds = 0.5f;

    engine::Handle<engine::Transform> myTransform;
    engine::Handle<engine::Transform> Head;  // the tip
    float relativeDis = 0;                   // tip to root, measured before the first frame
    engine::Vector3 hitPos;                  // aim point
    engine::Vector3 originPos;               // launch point
    engine::Vector3 dir;                     // unit flight direction
    float speed = 20;                        // metres per second
    bool shoot = false;                      // in flight
    bool stay = false;                       // the flight has ended
    bool shake = false;                      // the tip is shaking
    float arrowLengh = 0.663f;
    engine::Handle<engine::GameObject> eff;  // the flight effect
    engine::Vector3 temp;                    // this frame's position
    engine::Handle<Breath> HandBreath;       // the shooter's hand: its mounted arrow is the launch point
    int PlayerIndex = 1;                     // 1 the player, 2 the AI hunter
    bool listenerEvent = true;               // aim and launch messages are for this arrow's shooter

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void IsPlayerOrAI(const funmsg::Payload& ob);
    void GetHitPos(const funmsg::Payload& data);
    void Shoot(const funmsg::Payload& data);

    // Metres from the shooter's mounted arrow (the launch point without a hand) to the arrow.
    float GetDistance() const;
    // Entered an animal (show false: it vanishes) or a stopping volume (show true: it stays and shakes).
    // Only a flying arrow stops.
    void StopArrow(bool show);
    void EndShoot(bool show);
    bool GetIsStay() const { return stay; }
    void SetSpeed(float sp) { speed = sp; }
    float GetSpeed() const { return speed; }

private:
    bool Listens() const { return listenerEvent && !shoot && !stay; }
    engine::Transform& HeadOrSelf() const;
    engine::Vector3 LaunchPoint() const;
    // The arrow was moved by hand: its trigger sweep starts where it is now.
    void ResetSweeps();
    void StartShake();
    void FollowHead();

    engine::Vector3 stuckHead_;         // the tip's position when it stopped
    engine::Quaternion stuckRotation_;  // the arrow's rotation then
    engine::TweenHandle shakeTween_;
};

}  // namespace game
