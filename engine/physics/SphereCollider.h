#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball; the radius grows with the largest axis of the object's scale.
class SphereCollider : public CenteredCollider {
public:
    float Radius() const { return radius_; }
    // A negative or non-finite radius is refused with a logged error.
    bool SetRadius(float radius);

protected:
    void AppendLocalShapes(std::vector<ColliderShape>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
