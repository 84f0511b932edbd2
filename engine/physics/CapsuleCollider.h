#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis (0 x, 1 y, 2 z). `height` runs cap to cap; a height below twice the
// radius makes a sphere.
class CapsuleCollider : public CenteredCollider {
public:
    float Radius() const { return radius_; }
    bool SetRadius(float radius);
    float Height() const { return height_; }
    bool SetHeight(float height);
    int Direction() const { return direction_; }
    // Only 0, 1 or 2; anything else is refused with a logged error.
    bool SetDirection(int axis);

protected:
    void AppendLocalShapes(std::vector<ColliderShape>& out) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
