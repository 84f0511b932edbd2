#pragma once

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

// A collider primitive placed in the world: scale folded into its dimensions, rotation and centre in world
// space. Built per query from the object's transform, so it is never stale.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;      // box; a bounded plane uses x and z
    float radius = 0.0f;      // sphere, capsule, disc
    float halfLength = 0.0f;  // capsule: centre to cap centre; disc: half the thickness
    int axis = 1;
    bool bounded = true;           // false only for an infinite plane
    Vector3 boundsMin, boundsMax;  // world axis-aligned bounds; unused for an infinite plane

    // `objectToWorld` is the carrier's local-to-world matrix, `objectRotation` and `lossyScale` its world
    // rotation and scale. Non-uniform scale stretches boxes exactly; round parts take the largest scale
    // across them, as a sphere cannot be stretched.
    static WorldShape From(const ColliderShape& shape, const Matrix4x4& objectToWorld,
                           Quaternion objectRotation, Vector3 lossyScale);

    // Nearest entry of the ray (unit direction) within maxDistance. A ray that starts inside a solid shape
    // does not hit it; a plane is two-sided and its normal faces the ray's origin.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance,
                 Vector3& normal) const;
    // The ray's slab test against the bounds; always true for an infinite plane.
    bool RayMayHit(Vector3 origin, Vector3 inverseDirection, float maxDistance) const;
    // Farthest point along `direction` (any length, non-zero); for a bounded shape only.
    Vector3 Support(Vector3 direction) const;
    // World normal of a plane.
    Vector3 PlaneNormal() const { return rotation * Vector3::up(); }
};

}  // namespace engine
