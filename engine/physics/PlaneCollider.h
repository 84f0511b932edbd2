#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A two-sided plane through `center` with the object's local +Y as its normal: infinite, or a rectangle of
// `extents` (local x by local z) once bounded.
class PlaneCollider : public CenteredCollider {
public:
    bool Bounded() const { return bounded_; }
    Vector2 Extents() const { return extents_; }
    // Negative or non-finite extents are refused with a logged error.
    bool SetBounded(Vector2 extents);
    void SetInfinite() {
        bounded_ = false;
        ShapesChanged();
    }

protected:
    void AppendLocalShapes(std::vector<ColliderShape>& out) const override;

private:
    bool bounded_ = false;
    Vector2 extents_{10.0f, 10.0f};
};

}  // namespace engine
