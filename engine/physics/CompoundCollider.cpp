/*
 * Keeps a list of validated primitives and passes them all to the base class, which places and
 * tests them as one collider.
 */
#include "engine/physics/CompoundCollider.h"

#include "engine/core/Log.h"

namespace engine {

int CompoundCollider::AddShape(const ColliderShape& shape) {
    if (!shape.IsValid()) {
        Log::Error(
            "CompoundCollider::AddShape: shape refused; dimensions must be finite and 0 or more, axis 0..2");
        return -1;
    }
    ColliderShape s = shape;
    // A shape filled in by hand may not have been through a factory that normalizes.
    s.rotation = s.rotation.Normalized();
    shapes_.push_back(s);
    ShapesChanged();
    return static_cast<int>(shapes_.size()) - 1;
}

void CompoundCollider::AppendLocalShapes(std::vector<ColliderShape>& out) const {
    out.insert(out.end(), shapes_.begin(), shapes_.end());
}

}  // namespace engine
