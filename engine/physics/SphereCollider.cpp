#include "engine/physics/SphereCollider.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

bool SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0.0f) {
        Log::Error("SphereCollider::SetRadius: radius " + std::to_string(radius) + " refused; use 0 or more");
        return false;
    }
    radius_ = radius;
    ShapesChanged();
    return true;
}

void SphereCollider::AppendLocalShapes(std::vector<ColliderShape>& out) const {
    out.push_back(ColliderShape::Sphere(center_, radius_));
}

}  // namespace engine
