/*
 * Routes the capsule's settings through the base class's checked setters, which store a value and
 * outdate the cached placement in one step.
 */
#include "engine/physics/CapsuleCollider.h"

#include <string>

namespace engine {

bool CapsuleCollider::SetRadius(float radius) { return SetLength(radius_, radius, "CapsuleCollider::SetRadius"); }

bool CapsuleCollider::SetHeight(float height) { return SetLength(height_, height, "CapsuleCollider::SetHeight"); }

bool CapsuleCollider::SetDirection(int axis) {
    return SetAxisIndex(direction_, axis, "CapsuleCollider::SetDirection");
}

void CapsuleCollider::AppendLocalShapes(std::vector<ColliderShape>& out) const {
    // Passed on unclamped: radius 0.5 with height 0.6 is still a valid shape here.
    out.push_back(ColliderShape::Capsule(center_, radius_, height_, direction_));
}

}  // namespace engine
