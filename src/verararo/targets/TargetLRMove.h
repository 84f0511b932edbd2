#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

// Slides its node from side to side along a local axis, turning at x = -4.1 and 4.1 (the bar's reach). Its
// target writes `speed` and `canMove`.
class TargetLRMove : public engine::Component {
public:
    static constexpr float kReach = 4.1f;

    float speed = 1;  // scene units per second
    bool canMove = true;
    engine::Vector3 moveDir{1, 0, 0};  // local
    float flag = 1;                    // +1 or -1
    engine::Vector3 tempVec;           // last local position computed
    engine::Handle<engine::Transform> myTransform;

    void Awake() override;
    void Update() override;

    // One frame of the slide, shared with the stand-alone slider: moves `self` by `seconds` and turns `flag`
    // at the reach, where the position is written exactly at the bound.
    static void Slide(engine::Transform& self, engine::Vector3 dir, float speed, float seconds, float& flag,
                      engine::Vector3& tempVec);
};

}  // namespace game
