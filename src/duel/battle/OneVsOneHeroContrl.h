#pragma once

#include <optional>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/data/records/OneShotData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/verararo/aim/ArcherEquip.h"

namespace game {

class Breath;
class Target;

// The opponent's archer in every duel (online 3, Wi-Fi 4, recorded challenge 5), on the root of its hand
// model; the hand is the child "bones". Takes no input: once armed it draws at `pullTime` and releases at
// `releaseTime` (seconds of game time since `Ready`), lands its arrow where the mode's source says, grades
// it against the opponent target, stores the shot in the duel state and sends the shot messages the
// player's own archer sends. At full draw it swings toward an aim point that wanders around the centre of
// its target. A shot the source cannot supply (no table row, no received or recorded shot) is logged and
// lands beyond the rings; Wi-Fi and recorded ones then count as a time-out. Main thread only.
class OneVsOneHeroContrl : public engine::Component, public ArcherEquip {
public:
    static constexpr float kRayExtra = 13;      // beyond the target distance, scene units
    static constexpr float kAimRadius = 0.51f;  // of the wandering aim point around the target centre
    static constexpr float kBusySeconds = 0.5f;

    engine::Handle<engine::Transform> myTransform;
    engine::Handle<Breath> hand;
    bool canOp = false;    // armed: a turn of this archer runs
    bool isLakai = false;  // full draw reached in the armed turn; turns toward `despos` until release
    bool first = true;       // the draw of this turn is still to come
    float counter = 0;       // seconds since armed
    float pullTime = 0;      // seconds
    float releaseTime = 0;   // seconds
    engine::Vector3 despos;  // the wandering aim point, world
    float delta = 2;         // turning rate while at full draw, falls to 1

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void Ready();
    void UnReady();
    void ResetPos();
    void TimeOut();

    // The online opponent's grade under a forced win for its shot `shotIndex` of the set, from the
    // player's results of the set; a missing table row gives 0 (logged).
    static int ForcedGrade(int shotIndex);

private:
    void OnVertical(const funmsg::Payload& data);
    void OnPlayerDataGot(const funmsg::Payload& data);
    void Release();
    // The landing point of this shot; `carried` receives the Wi-Fi or recorded shot to store.
    engine::Vector3 LandingPoint(Target& target, std::optional<OneShotData>& carried) const;
    engine::Vector3 OnlineLandingPoint(Target& target) const;
    void CastShot(engine::Vector3 point);
    engine::Routine ShotSequence();
    engine::Routine WanderAim();

    bool wandering_ = false;  // the aim loop has been started by the first active frame
};

}  // namespace game
