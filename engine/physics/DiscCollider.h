#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A solid cylinder, usually thin (a target face): `radius` across, `thickness` along its axis
// (0 x, 1 y, 2 z).
class DiscCollider : public CenteredCollider {
public:
    float Radius() const { return radius_; }
    bool SetRadius(float radius);
    float Thickness() const { return thickness_; }
    bool SetThickness(float thickness);
    int Axis() const { return axis_; }
    bool SetAxis(int axis);

protected:
    void AppendLocalShapes(std::vector<ColliderShape>& out) const override;

private:
    float radius_ = 0.5f;
    float thickness_ = 0.02f;
    int axis_ = 2;
};

}  // namespace engine
