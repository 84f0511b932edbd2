#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;

// One ray hit. `collider` is valid until the end of the frame in which the query ran.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // unit, facing back along the ray
    float distance = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace engine
