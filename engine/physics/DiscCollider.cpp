#include "engine/physics/DiscCollider.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool CheckLength(const char* what, float v) {
    if (std::isfinite(v) && v >= 0.0f) return true;
    Log::Error(std::string("DiscCollider: ") + what + " " + std::to_string(v) + " refused; use 0 or more");
    return false;
}

}  // namespace

bool DiscCollider::SetRadius(float radius) {
    if (!CheckLength("radius", radius)) return false;
    radius_ = radius;
    ShapesChanged();
    return true;
}

bool DiscCollider::SetThickness(float thickness) {
    if (!CheckLength("thickness", thickness)) return false;
    thickness_ = thickness;
    ShapesChanged();
    return true;
}

bool DiscCollider::SetAxis(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Error("DiscCollider::SetAxis: axis " + std::to_string(axis) +
                   " refused; use 0 (x), 1 (y) or 2 (z)");
        return false;
    }
    axis_ = axis;
    ShapesChanged();
    return true;
}

void DiscCollider::AppendLocalShapes(std::vector<ColliderShape>& out) const {
    out.push_back(ColliderShape::Disc(center_, radius_, thickness_, axis_));
}

}  // namespace engine
