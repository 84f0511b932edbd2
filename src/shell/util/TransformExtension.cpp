/*
 * Changes one world coordinate by reading, editing and writing back the whole position, or resets
 * a pose to fixed values.
 */
#include "src/shell/util/TransformExtension.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace game {

// Works in world space: under an unrotated, unscaled parent at x = 5, SetX with 7 leaves a local x
// of 2.
void TransformExtension::SetX(engine::Transform& transform, float x) {
    engine::Vector3 p = transform.Position();
    p.x = x;
    transform.SetPosition(p);
}

void TransformExtension::SetY(engine::Transform& transform, float y) {
    engine::Vector3 p = transform.Position();
    p.y = y;
    transform.SetPosition(p);
}

void TransformExtension::SetZ(engine::Transform& transform, float z) {
    engine::Vector3 p = transform.Position();
    p.z = z;
    transform.SetPosition(p);
}

void TransformExtension::ResetTransformWorld(engine::Transform& transform) {
    transform.SetPositionAndRotation(engine::Vector3{}, engine::Quaternion::identity());
    // Only the local scale is set, so a parent scaled by 2 still doubles the object.
    transform.SetLocalScale(engine::Vector3::one());
}

void TransformExtension::ResetTransformLocal(engine::Transform& transform) {
    transform.SetLocalPosition(engine::Vector3{});
    transform.SetLocalRotation(engine::Quaternion::identity());
    transform.SetLocalScale(engine::Vector3::one());
}

}  // namespace game
