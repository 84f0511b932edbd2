/*
 * Turns the node about its own up axis each frame, scaled by frame time, unless `canMove` is
 * false.
 */
#include "src/verararo/targets/TargetRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void TargetRotate::Awake() { myTransform = &GetTransform(); }

void TargetRotate::Update() {
    if (!canMove) return;
    GetTransform().Rotate(engine::Vector3::up(), speed * engine::Time::DeltaTime(), engine::Space::Self);
}

}  // namespace game
