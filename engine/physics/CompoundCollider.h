#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// Several primitives acting as one collider (a target's rings and stand, a prop): a ray reports the nearest
// of them, and a trigger pair is one pair however many of the primitives touch.
class CompoundCollider : public Collider {
public:
    // Answers the shape's index, or -1 (with a logged error) for an invalid shape.
    int AddShape(const ColliderShape& shape);
    void ClearShapes() {
        shapes_.clear();
        ShapesChanged();
    }
    const std::vector<ColliderShape>& Shapes() const { return shapes_; }

protected:
    void AppendLocalShapes(std::vector<ColliderShape>& out) const override;

private:
    std::vector<ColliderShape> shapes_;
};

}  // namespace engine
