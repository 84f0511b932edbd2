#pragma once

#include "engine/core/Math.h"
#include "engine/physics/WorldShape.h"

namespace engine {

// Overlap tests between placed shapes (GJK on their support points; planes by their signed extents).
class ShapeOverlap {
public:
    // Whether `a`, swept in a straight line to its current pose from its pose `sweep` earlier (i.e. from
    // a.center - sweep), touches `b` anywhere along the way. A zero sweep is a plain overlap test.
    // Rotation during the sweep is not followed: the start pose is the current one moved back.
    static bool Intersect(const WorldShape& a, Vector3 sweep, const WorldShape& b);
};

}  // namespace engine
