#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An oriented box, stretched exactly by the object's scale.
class BoxCollider : public CenteredCollider {
public:
    Vector3 Size() const { return size_; }
    // Negative or non-finite edges are refused with a logged error.
    bool SetSize(Vector3 size);

protected:
    void AppendLocalShapes(std::vector<ColliderShape>& out) const override;

private:
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
