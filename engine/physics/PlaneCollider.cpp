/*
 * Validates the extents of a bounded plane and hands the base collider one local shape,
 * rectangular or infinite.
 */
#include "engine/physics/PlaneCollider.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

bool PlaneCollider::SetBounded(Vector2 extents) {
    // The finite test also catches NaN, which would pass both < 0 comparisons. Zero is accepted.
    if (!std::isfinite(extents.x) || !std::isfinite(extents.y) || extents.x < 0.0f || extents.y < 0.0f) {
        Log::Error("PlaneCollider::SetBounded: extents (" + std::to_string(extents.x) + ", " +
                   std::to_string(extents.y) + ") refused; use 0 or more");
        return false;
    }
    extents_ = extents;
    ShapesChanged();
    bounded_ = true;
    ShapesChanged();
    return true;
}

void PlaneCollider::AppendLocalShapes(std::vector<ColliderShape>& out) const {
    // The extents count only while bounded, and SetInfinite leaves them stored.
    out.push_back(bounded_ ? ColliderShape::BoundedPlane(center_, extents_)
                           : ColliderShape::InfinitePlane(center_));
}

}  // namespace engine
