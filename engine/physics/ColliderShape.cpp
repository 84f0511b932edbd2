/*
 * Builds descriptions of single primitives and judges whether their numbers are usable. The
 * factories accept any values and report nothing, so callers have to ask IsValid before relying on
 * a shape. Fields that a kind does not use keep their defaults.
 */
#include "engine/physics/ColliderShape.h"

namespace engine {

namespace {

// Both tests are needed: positive infinity would pass the comparison alone.
bool FiniteNonNegative(float v) { return std::isfinite(v) && v >= 0.0f; }

}  // namespace

ColliderShape ColliderShape::Sphere(Vector3 center, float radius) {
    ColliderShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

ColliderShape ColliderShape::Box(Vector3 center, Vector3 size, Quaternion rotation) {
    ColliderShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.size = size;
    s.rotation = rotation.Normalized();
    return s;
}

ColliderShape ColliderShape::Capsule(Vector3 center, float radius, float height, int axis) {
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.axis = axis;
    return s;
}

ColliderShape ColliderShape::Disc(Vector3 center, float radius, float thickness, int axis) {
    ColliderShape s;
    s.kind = ShapeKind::Disc;
    s.center = center;
    s.radius = radius;
    s.thickness = thickness;
    s.axis = axis;
    return s;
}

ColliderShape ColliderShape::InfinitePlane(Vector3 center, Quaternion rotation) {
    ColliderShape s;
    s.kind = ShapeKind::Plane;
    s.center = center;
    s.rotation = rotation.Normalized();
    s.bounded = false;
    return s;
}

ColliderShape ColliderShape::BoundedPlane(Vector3 center, Vector2 extents, Quaternion rotation) {
    // Starts from the infinite plane, so centre and normalized rotation are set in one place; only
    // the bounds are added.
    ColliderShape s = InfinitePlane(center, rotation);
    s.bounded = true;
    // The second extent lands in z because the plane's normal is y: extents (4, 6) give size (4,
    // 0, 6).
    s.size = {extents.x, 0.0f, extents.y};
    return s;
}

bool ColliderShape::IsValid() const {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) return false;
    // Checked for each kind, which costs a sphere or box nothing since the default axis 1 passes.
    if (axis < 0 || axis > 2) return false;
    switch (kind) {
        case ShapeKind::Sphere:
            return FiniteNonNegative(radius);
        case ShapeKind::Box:
            return FiniteNonNegative(size.x) && FiniteNonNegative(size.y) && FiniteNonNegative(size.z);
        case ShapeKind::Capsule:
            return FiniteNonNegative(radius) && FiniteNonNegative(height);
        case ShapeKind::Disc:
            return FiniteNonNegative(radius) && FiniteNonNegative(thickness);
        case ShapeKind::Plane:
            // An infinite plane has no dimensions to check, so its size is ignored.
            return !bounded || (FiniteNonNegative(size.x) && FiniteNonNegative(size.z));
    }
    // Reached only when kind holds a value outside the enum.
    return false;
}

}  // namespace engine
