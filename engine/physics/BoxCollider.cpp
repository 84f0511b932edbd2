/*
 * Keeps a box collider's edge lengths, storing a new size only once it passes validation, and
 * hands the box to the base class in local space.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

bool BoxCollider::SetSize(Vector3 size) {
    // ColliderShape's own rules judge the size before size_ changes: an edge of -1 leaves the old
    // box in place, an edge of 0 passes.
    ColliderShape probe = ColliderShape::Box(center_, size);
    if (!probe.IsValid()) {
        Log::Error("BoxCollider::SetSize: size (" + std::to_string(size.x) + ", " + std::to_string(size.y) +
                   ", " + std::to_string(size.z) + ") refused; edges must be 0 or more");
        return false;
    }
    size_ = size;
    ShapesChanged();
    return true;
}

void BoxCollider::AppendLocalShapes(std::vector<ColliderShape>& out) const {
    out.push_back(ColliderShape::Box(center_, size_));
}

}  // namespace engine
