/*
 * Places a collider primitive in the world and answers ray and support queries on it.
 * WorldShape::From folds the scale into the dimensions, then measures the world bounds of a
 * bounded shape with Support, so the dimensions must be final by then. Raycast takes the ray into
 * the shape's local frame, runs the solver for its kind and turns the normal back to world space.
 * The solvers treat an origin inside or on the surface of a solid as a miss. RayMayHit works from
 * the bounds alone, and Raycast does not call it.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Unit vector for any non-zero length (Normalized() zeroes short vectors, which GJK produces).
Vector3 Unit(Vector3 v) {
    float m = v.Magnitude();
    // A zero vector stays zero instead of dividing by zero; Support needs this for a disc when the
    // direction runs along its axis.
    return m > 0.0f ? v / m : Vector3{};
}

Vector3 Axis(int i) { return i == 0 ? Vector3::right() : (i == 1 ? Vector3::up() : Vector3::forward()); }

// Swaps the shape axis with y so round shapes can be solved once, about y. A swap is its own inverse.
Vector3 SwapToY(Vector3 v, int axis) {
    // With axis 0, (1, 2, 3) becomes (2, 1, 3). Lengths and dot products survive the swap, so
    // distances found in swapped space still hold.
    if (axis == 0) return {v.y, v.x, v.z};
    if (axis == 2) return {v.x, v.z, v.y};
    return v;
}

// Entry of a ray into an infinite cylinder about local y; false when the ray never enters or starts inside.
bool RayCylinderSide(Vector3 o, Vector3 d, float r, float& t) {
    // Solves a*t*t + 2*b*t + c = 0 in the xz plane. With r = 1, origin (-3, 0, 0) and direction
    // (1, 0, 0): a = 1, b = -3, c = 8, disc = 1, so t = 2.
    float a = d.x * d.x + d.z * d.z;
    // A ray parallel to y never crosses the side, and dividing by a would blow up.
    if (a < 1e-12f) return false;
    float b = o.x * d.x + o.z * d.z;
    float c = o.x * o.x + o.z * o.z - r * r;
    if (c <= 0.0f) return false;
    float disc = b * b - a * c;
    if (disc < 0.0f) return false;
    t = (-b - std::sqrt(disc)) / a;
    return t >= 0.0f;
}

bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
    Vector3 m = o - c;
    // The direction must be unit length, because the quadratic's leading coefficient is taken as 1
    // and left out.
    float b = Vector3::Dot(m, d);
    float cc = Vector3::Dot(m, m) - r * r;
    if (cc <= 0.0f) return false;
    // The origin is outside here, so a ray heading away from the centre cannot enter.
    if (b > 0.0f) return false;
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

bool RayBox(Vector3 origin, Vector3 dir, Vector3 half, float& t, Vector3& n) {
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {dir.x, dir.y, dir.z};
    const float h[3] = {half.x, half.y, half.z};
    if (std::fabs(o[0]) <= h[0] && std::fabs(o[1]) <= h[1] && std::fabs(o[2]) <= h[2]) return false;
    // Intersects the ray's spans between the three pairs of faces: tMin is the latest entry, tMax
    // the earliest exit, and the box is missed once they cross.
    float tMin = -kInf, tMax = kInf;
    int hitAxis = -1;
    float hitSign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces either stays between them, which adds no limit, or
        // misses the box.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
        float sign = -1.0f;
        // Swapped distances mean the ray runs toward the negative side and enters by the positive
        // face. With half size 1, origin x = 3 and direction x = -1, t1 = 4 and t2 = 2, so entry
        // is at 2 with sign +1.
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tMin) {
            tMin = t1;
            hitAxis = i;
            hitSign = sign;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    // The origin is known to be outside, so a negative entry means the box lies behind it.
    if (hitAxis < 0 || tMin < 0.0f) return false;
    t = tMin;
    float nn[3] = {0.0f, 0.0f, 0.0f};
    nn[hitAxis] = hitSign;
    n = {nn[0], nn[1], nn[2]};
    return true;
}

// Local capsule about y with cap centres at +-hl.
bool RayCapsule(Vector3 o, Vector3 d, float r, float hl, float& t, Vector3& n) {
    // Inside: distance to the core segment below the radius.
    float py = std::clamp(o.y, -hl, hl);
    if ((o - Vector3{0, py, 0}).SqrMagnitude() <= r * r) return false;
    float best = kInf;
    float ts;
    if (RayCylinderSide(o, d, r, ts)) {
        float y = o.y + d.y * ts;
        // A side hit beyond the cap centres lies on the infinite cylinder but not on the capsule;
        // the spheres below cover those ends.
        if (y >= -hl && y <= hl) {
            best = ts;
            Vector3 p = o + d * ts;
            n = Unit(Vector3{p.x, 0, p.z});
        }
    }
    // The nearest entry among side and caps wins. With r = 0.5, hl = 0.5 and a ray going down from
    // y = 3, the lower sphere gives 3, then the upper one gives 2 and replaces it.
    for (float cy : {-hl, hl}) {
        Vector3 c{0, cy, 0};
        if (RaySphere(o, d, c, r, ts) && ts < best) {
            best = ts;
            n = Unit(o + d * ts - c);
        }
    }
    if (best == kInf) return false;
    t = best;
    return true;
}

// Local solid cylinder about y, half height hh.
bool RayDisc(Vector3 o, Vector3 d, float r, float hh, float& t, Vector3& n) {
    if (std::fabs(o.y) <= hh && o.x * o.x + o.z * o.z <= r * r) return false;
    float best = kInf;
    float ts;
    if (RayCylinderSide(o, d, r, ts)) {
        float y = o.y + d.y * ts;
        if (y >= -hh && y <= hh) {
            best = ts;
            Vector3 p = o + d * ts;
            n = Unit(Vector3{p.x, 0, p.z});
        }
    }
    if (std::fabs(d.y) > 1e-12f) {
        for (float side : {-1.0f, 1.0f}) {
            float cy = side * hh;
            // Only the cap facing the origin can be an entry.
            if (side > 0 ? o.y <= cy : o.y >= cy) continue;
            float tc = (cy - o.y) / d.y;
            // Skips a cap behind the ray or one no nearer than the hit so far, so the side keeps
            // its normal on a tie at the rim.
            if (tc < 0.0f || tc >= best) continue;
            Vector3 p = o + d * tc;
            if (p.x * p.x + p.z * p.z <= r * r) {
                best = tc;
                n = {0, side, 0};
            }
        }
    }
    if (best == kInf) return false;
    t = best;
    return true;
}

}  // namespace

WorldShape WorldShape::From(const ColliderShape& shape, const Matrix4x4& objectToWorld,
                            Quaternion objectRotation, Vector3 lossyScale) {
    WorldShape w;
    w.kind = shape.kind;
    w.axis = shape.axis;
    w.center = objectToWorld.MultiplyPoint3x4(shape.center);
    // Raycast uses local distances as world distances, which holds only while the rotation is unit
    // length.
    w.rotation = (objectRotation * shape.rotation).Normalized();
    Vector3 axisScale;
    for (int i = 0; i < 3; ++i)
        axisScale[i] = Vector3::Scale(lossyScale, shape.rotation * Axis(i)).Magnitude();
    auto acrossAxis = [&](int a) { return std::max(axisScale[(a + 1) % 3], axisScale[(a + 2) % 3]); };
    switch (shape.kind) {
        case ShapeKind::Sphere:
            w.radius = shape.radius * std::max({axisScale.x, axisScale.y, axisScale.z});
            break;
        case ShapeKind::Box:
            w.halfExtents = Vector3::Scale(shape.size, axisScale) * 0.5f;
            break;
        case ShapeKind::Capsule: {
            w.radius = shape.radius * acrossAxis(shape.axis);
            float half = shape.height * 0.5f * axisScale[shape.axis];
            // The height includes the round ends. With height 2, radius 0.5, axis y and scale (3,
            // 1, 1), the radius becomes 1.5 and the half height 1, so the length clamps to 0 and a
            // sphere remains.
            w.halfLength = std::max(0.0f, half - w.radius);
            break;
        }
        case ShapeKind::Disc:
            w.radius = shape.radius * acrossAxis(shape.axis);
            w.halfLength = shape.thickness * 0.5f * axisScale[shape.axis];
            break;
        case ShapeKind::Plane:
            w.bounded = shape.bounded;
            w.halfExtents = {shape.size.x * 0.5f * axisScale.x, 0.0f, shape.size.z * 0.5f * axisScale.z};
            break;
    }
    if (w.bounded) {
        Vector3 extent;
        for (int i = 0; i < 3; ++i) {
            Vector3 dir = Axis(i);
            // Each shape is symmetric about its centre, so the reach along the positive axis also
            // serves for the negative one.
            extent[i] = Vector3::Dot(w.Support(dir) - w.center, dir);
        }
        w.boundsMin = w.center - extent;
        w.boundsMax = w.center + extent;
    }
    return w;
}

bool WorldShape::RayMayHit(Vector3 origin, Vector3 inv, float maxDistance) const {
    if (!bounded) return true;
    const float lo[3] = {boundsMin.x, boundsMin.y, boundsMin.z};
    const float hi[3] = {boundsMax.x, boundsMax.y, boundsMax.z};
    const float o[3] = {origin.x, origin.y, origin.z};
    const float id[3] = {inv.x, inv.y, inv.z};
    // Starting at 0 ignores anything behind the origin and lets a ray that starts inside the
    // bounds pass.
    float tMin = 0.0f, tMax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // The inverse direction is per component. A zero component gives infinities here, of
        // opposite sign when the origin lies between the two faces, which leaves the range
        // unchanged.
        float t1 = (lo[i] - o[i]) * id[i];
        float t2 = (hi[i] - o[i]) * id[i];
        // inf * 0 for a ray lying in a face gives NaN; treat that axis as passing.
        if (std::isnan(t1) || std::isnan(t2)) continue;
        tMin = std::max(tMin, std::min(t1, t2));
        tMax = std::min(tMax, std::max(t1, t2));
        if (tMin > tMax) return false;
    }
    return true;
}

bool WorldShape::Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance,
                         Vector3& normal) const {
    Quaternion inv = Quaternion::Inverse(rotation);
    Vector3 o = inv * (origin - center);
    Vector3 d = inv * direction;
    float t = 0.0f;
    Vector3 n;
    bool hit = false;
    switch (kind) {
        case ShapeKind::Sphere:
            hit = RaySphere(o, d, Vector3{}, radius, t);
            if (hit) n = Unit(o + d * t);
            break;
        case ShapeKind::Box:
            hit = RayBox(o, d, halfExtents, t, n);
            break;
        case ShapeKind::Capsule:
            hit = RayCapsule(SwapToY(o, axis), SwapToY(d, axis), radius, halfLength, t, n);
            n = SwapToY(n, axis);
            break;
        case ShapeKind::Disc:
            hit = RayDisc(SwapToY(o, axis), SwapToY(d, axis), radius, halfLength, t, n);
            n = SwapToY(n, axis);
            break;
        case ShapeKind::Plane: {
            // A ray parallel to the plane, or one that starts exactly on it, does not hit.
            if (std::fabs(d.y) < 1e-12f || o.y == 0.0f) break;
            t = -o.y / d.y;
            if (t < 0.0f) break;
            Vector3 p = o + d * t;
            if (bounded && (std::fabs(p.x) > halfExtents.x || std::fabs(p.z) > halfExtents.z)) break;
            n = {0, o.y > 0 ? 1.0f : -1.0f, 0};
            hit = true;
            break;
        }
    }
    if (!hit || t > maxDistance) return false;
    distance = t;
    normal = Unit(rotation * n);
    return true;
}

Vector3 WorldShape::Support(Vector3 direction) const {
    Quaternion inv = Quaternion::Inverse(rotation);
    Vector3 d = inv * direction;
    Vector3 local;
    // Zero counts as positive, so a direction square to an axis still yields a real corner or end,
    // not a point halfway between.
    auto sgn = [](float v) { return v >= 0.0f ? 1.0f : -1.0f; };
    switch (kind) {
        case ShapeKind::Sphere:
            return center + Unit(direction) * radius;
        case ShapeKind::Box:
        case ShapeKind::Plane:
            local = {sgn(d.x) * halfExtents.x, sgn(d.y) * halfExtents.y, sgn(d.z) * halfExtents.z};
            break;
        case ShapeKind::Capsule: {
            Vector3 end;
            end[axis] = sgn(d[axis]) * halfLength;
            // Farthest end of the core segment, pushed out by the radius in world space; the
            // radius part needs no rotation.
            return center + rotation * end + Unit(direction) * radius;
        }
        case ShapeKind::Disc: {
            Vector3 radial = d;
            radial[axis] = 0.0f;
            local = Unit(radial) * radius;
            local[axis] = sgn(d[axis]) * halfLength;
            break;
        }
    }
    return center + rotation * local;
}

}  // namespace engine
