#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class ShapeKind { Sphere, Box, Capsule, Disc, Plane };

// One primitive, in the local space of the object that carries the collider (before its scale).
// Capsule and disc run along `axis` (0 x, 1 y, 2 z) of the shape's own rotation; a plane's normal is the
// shape's local +Y.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 center;
    Quaternion rotation;            // relative to the object; identity for the single-shape colliders
    float radius = 0.5f;            // sphere, capsule, disc
    Vector3 size = Vector3::one();  // box edges; a bounded plane uses x and z as its extents
    float height = 2.0f;            // capsule, cap to cap
    float thickness = 0.02f;        // disc, along its axis
    int axis = 1;                   // capsule, disc
    bool bounded = false;           // plane: infinite unless bounded

    static ColliderShape Sphere(Vector3 center, float radius);
    static ColliderShape Box(Vector3 center, Vector3 size, Quaternion rotation = Quaternion::identity());
    static ColliderShape Capsule(Vector3 center, float radius, float height, int axis);
    static ColliderShape Disc(Vector3 center, float radius, float thickness, int axis);
    static ColliderShape InfinitePlane(Vector3 center, Quaternion rotation = Quaternion::identity());
    static ColliderShape BoundedPlane(Vector3 center, Vector2 extents,
                                      Quaternion rotation = Quaternion::identity());

    // Dimensions are finite and non-negative and the axis is 0..2.
    bool IsValid() const;
};

}  // namespace engine
