#include "engine/physics/CapsuleCollider.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool CheckLength(const char* what, float v) {
    if (std::isfinite(v) && v >= 0.0f) return true;
    Log::Error(std::string("CapsuleCollider: ") + what + " " + std::to_string(v) + " refused; use 0 or more");
    return false;
}

}  // namespace

bool CapsuleCollider::SetRadius(float radius) {
    if (!CheckLength("radius", radius)) return false;
    radius_ = radius;
    ShapesChanged();
    return true;
}

bool CapsuleCollider::SetHeight(float height) {
    if (!CheckLength("height", height)) return false;
    height_ = height;
    ShapesChanged();
    return true;
}

bool CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider::SetDirection: axis " + std::to_string(axis) +
                   " refused; use 0 (x), 1 (y) or 2 (z)");
        return false;
    }
    direction_ = axis;
    ShapesChanged();
    return true;
}

void CapsuleCollider::AppendLocalShapes(std::vector<ColliderShape>& out) const {
    out.push_back(ColliderShape::Capsule(center_, radius_, height_, direction_));
}

}  // namespace engine
