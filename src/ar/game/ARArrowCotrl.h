#pragma once

#include <cstdint>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class ArrowPool;
class Breath;

// One arrow of the AR games. Parked (hidden, in its pool) -> on the bow (Ready: shown far below the view)
// -> launched ("Msg_HitPos": placed at the hand and hidden) -> in flight ("Msg_Shoot", or SetDirAndDest for
// a replayed shot: shown, straight at `speed` units a second, spinning) -> parked after kRange units. Every
// arrow hears the two messages; only the one on the bow acts. It passes through what it meets: balloons
// see its trigger (tag kTag). Main thread only.
class ARArrowCotrl : public engine::Component {
public:
    static constexpr float kSpeed = 20;  // units a second
    static constexpr float kSpinDegreesPerSecond = 1200;
    static constexpr float kRange = 50;  // units of flight before it parks
    static constexpr float kAimDistance = 30;
    static constexpr const char* kTag = "arrow";
    static constexpr const char* kTrailPath = "prefab/arrow/Effect_Arrow_Flying";
    static constexpr int kModelChildrenWithTrail = 3;  // a model this rich carries its trail as child 1
    static inline const engine::Vector3 kOnBow{0, -9999, 0};

    engine::Handle<engine::Transform> myTransform;
    engine::Vector3 originPos;
    float speed = kSpeed;
    engine::Vector3 dir = engine::Vector3::forward();
    bool shoot = false;
    bool die = true;
    engine::Handle<engine::GameObject> eff;
    engine::Vector3 temp;
    engine::Handle<engine::Transform> Head;
    engine::Handle<Breath> HandBreath;  // own arrows only
    float s = 0;                        // distance flown in this shot
    uint32_t Owner = 0;                 // the shooter's session id in the multi-player game, else 0
    engine::Handle<ArrowPool> pool;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Ready();
    // A replayed shot: from `origin` toward `hit`, in flight at once.
    void SetDirAndDest(engine::Vector3 origin, engine::Vector3 hit);
    void Die();
    bool OnBow() const { return !die && !shoot; }

    void GetHitPos(const funmsg::Payload& data);
    void Shoot(const funmsg::Payload& data);

private:
    engine::Collider* TriggerCollider() const;
    void SetColliderEnabled(bool on);
    // After a jump the next trigger pass starts here, not along the jump.
    void ResetSweep();
    void Place(engine::Vector3 origin, engine::Vector3 towards);
    void Listen(bool on);
    bool listening_ = false;
};

}  // namespace game
