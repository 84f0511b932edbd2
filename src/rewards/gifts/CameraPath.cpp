/*
 * Builds linear tweens over a transform's local position, either along one axis through a getter
 * and setter pair or for the whole vector.
 */
#include "src/rewards/gifts/CameraPath.h"

#include "engine/anim/Tweens.h"

namespace game::CameraPath {

namespace {

// Returns a reference, so the same helper serves reading and writing.
float& Coord(engine::Vector3& v, Axis axis) { return axis == Axis::Y ? v.y : v.z; }

}  // namespace

engine::TweenHandle MoveAxis(engine::Transform* t, Axis axis, float to, float seconds) {
    return engine::Tweens::To<float>(
               [t, axis] {
                   engine::Vector3 p = t->LocalPosition();
                   return Coord(p, axis);
               },
               [t, axis](const float& v) {
                   // The position is read afresh on every step, so the other two coordinates keep
                   // whatever value they have meanwhile.
                   engine::Vector3 p = t->LocalPosition();
                   Coord(p, axis) = v;
                   t->SetLocalPosition(p);
               },
               to, seconds)
        .SetEase(engine::Ease::Linear);
}

engine::TweenHandle MoveTo(engine::Transform* t, engine::Vector3 to, float seconds) {
    return engine::Tweens::LocalMove(*t, to, seconds).SetEase(engine::Ease::Linear);
}

}  // namespace game::CameraPath
