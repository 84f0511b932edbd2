#pragma once

#include "engine/core/Math.h"

namespace engine {

// A half-line. The direction is kept normalised; a zero direction stays zero and no query hits along it.
struct Ray {
    Vector3 origin;
    Vector3 direction;

    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
