/*
 * Sets the ball's radius through the base's checked length setter and supplies its single local
 * sphere.
 */
#include "engine/physics/SphereCollider.h"

#include <string>

namespace engine {

bool SphereCollider::SetRadius(float radius) { return SetLength(radius_, radius, "SphereCollider::SetRadius"); }

void SphereCollider::AppendLocalShapes(std::vector<ColliderShape>& out) const {
    out.push_back(ColliderShape::Sphere(center_, radius_));
}

}  // namespace engine
