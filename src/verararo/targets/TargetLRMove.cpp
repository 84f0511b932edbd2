/*
 * Moves a node from side to side: Update passes this component's own state to Slide, which steps
 * the local position and turns the direction at the reach.
 */
#include "src/verararo/targets/TargetLRMove.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void TargetLRMove::Awake() { myTransform = &GetTransform(); }

void TargetLRMove::Update() {
    if (!canMove) return;
    Slide(GetTransform(), moveDir, speed, engine::Time::DeltaTime(), flag, tempVec);
}

void TargetLRMove::Slide(engine::Transform& self, engine::Vector3 dir, float speed, float seconds,
                         float& flag, engine::Vector3& tempVec) {
    tempVec = self.LocalPosition() + dir * (flag * speed * seconds);
    engine::Vector3 written = tempVec;
    // From x = 4.05 a step of 0.1 gives 4.15: 4.1 is written, `flag` flips, and `tempVec` keeps
    // 4.15.
    if (written.x >= kReach) {
        written.x = kReach;
        flag = -flag;
    } else if (written.x <= -kReach) {
        written.x = -kReach;
        flag = -flag;
    }
    self.SetLocalPosition(written);
}

}  // namespace game
