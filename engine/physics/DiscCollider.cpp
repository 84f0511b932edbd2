/*
 * Supplies a disc to the base class, whose shared setters check each length and axis and mark the
 * cached placement outdated.
 */
#include "engine/physics/DiscCollider.h"

#include <string>

namespace engine {

bool DiscCollider::SetRadius(float radius) { return SetLength(radius_, radius, "DiscCollider::SetRadius"); }

bool DiscCollider::SetThickness(float thickness) {
    return SetLength(thickness_, thickness, "DiscCollider::SetThickness");
}

bool DiscCollider::SetAxis(int axis) { return SetAxisIndex(axis_, axis, "DiscCollider::SetAxis"); }

// Axis 2 is the default here, while a bare ColliderShape uses 1.
void DiscCollider::AppendLocalShapes(std::vector<ColliderShape>& out) const {
    out.push_back(ColliderShape::Disc(center_, radius_, thickness_, axis_));
}

}  // namespace engine
