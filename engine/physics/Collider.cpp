/*
 * Turns the local primitives that a subclass supplies into world shapes and casts rays against
 * them. Placement is lazy: setters only raise a version number, and the next query compares that
 * number and the recorded chain of local transforms before reusing or rebuilding the cache. The
 * caches are mutable and filled from const methods without locking, so even queries count as
 * writes.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Runs before the subclass part exists, so Register must not ask for shapes: AppendLocalShapes is
// still pure virtual at this point. The same holds for Unregister in the destructor.
Collider::Collider() { PhysicsWorld::Instance().Register(*this); }

Collider::~Collider() { PhysicsWorld::Instance().Unregister(*this); }

Rigidbody* Collider::AttachedRigidbody() const {
    // Asked for every collider in every trigger pass: the walk up the parents is made again only after the
    // hierarchy changed somewhere, which a removed rigidbody also counts as.
    const unsigned long long version = HierarchyVersion();
    if (bodyVersion_ != version) {
        GameObject* owner = GetGameObject();
        // A null result is cached as well, so a collider without a Rigidbody is also spared the
        // walk.
        cachedBody_ = owner ? owner->GetComponentInParent<Rigidbody>() : nullptr;
        bodyVersion_ = version;
    }
    return cachedBody_;
}

int Collider::Layer() const { return GetGameObject() ? GetGameObject()->Layer() : 0; }

bool Collider::CacheValid() const {
    if (cachedVersion_ != shapeVersion_) return false;
    size_t i = 0;
    for (const Transform* t = &GetTransform(); t; t = t->Parent(), ++i) {
        // The chain has grown, for example after the object was put under a new parent.
        if (i >= cachedChain_.size()) return false;
        const Level& l = cachedChain_[i];
        if (l.transform != t || !(l.position == t->LocalPosition()) || !(l.rotation == t->LocalRotation()) ||
            !(l.scale == t->LocalScale())) {
            return false;
        }
    }
    // Catches a chain that got shorter: with 3 recorded levels and 2 walked, i is 2 and the cache
    // is rebuilt.
    return i == cachedChain_.size();
}

const std::vector<WorldShape>& Collider::WorldShapes() const {
    if (!GetGameObject()) {
        cachedShapes_.clear();
        return cachedShapes_;
    }
    if (CacheValid()) return cachedShapes_;
    cachedChain_.clear();
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        cachedChain_.push_back(Level{t, t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
    }
    // Set together with the chain above; CacheValid needs both to match before the shapes are
    // reused.
    cachedVersion_ = shapeVersion_;
    cachedShapes_.clear();
    std::vector<ColliderShape> local;
    AppendLocalShapes(local);
    const Transform& t = GetTransform();
    Matrix4x4 toWorld = t.LocalToWorldMatrix();
    Quaternion rotation = t.Rotation();
    Vector3 scale = t.LossyScale();
    for (const ColliderShape& shape : local) {
        if (shape.IsValid()) cachedShapes_.push_back(WorldShape::From(shape, toWorld, rotation, scale));
    }
    return cachedShapes_;
}

void Collider::AppendWorldShapes(std::vector<WorldShape>& out) const {
    const std::vector<WorldShape>& shapes = WorldShapes();
    out.insert(out.end(), shapes.begin(), shapes.end());
}

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // Rejects a zero or clearly shortened direction; the negated comparison also turns away a NaN
    // distance.
    if (ray.direction.SqrMagnitude() < 0.5f || !(maxDistance >= 0.0f)) return false;
    const std::vector<WorldShape>& shapes = WorldShapes();
    const Vector3 dir = ray.direction;
    const Vector3 inv{1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z};
    bool found = false;
    float best = maxDistance;
    for (const WorldShape& shape : shapes) {
        float d;
        Vector3 n;
        // The limit is the best distance so far, so each hit shortens the ray for the remaining
        // shapes.
        if (!shape.RayMayHit(ray.origin, inv, best)) continue;
        if (shape.Raycast(ray.origin, ray.direction, best, d, n)) {
            found = true;
            best = d;
            hit.normal = n;
        }
    }
    // On a miss the caller's hit has not been written to.
    if (!found) return false;
    hit.distance = best;
    hit.point = ray.GetPoint(best);
    hit.collider = const_cast<Collider*>(this);
    return true;
}

void Collider::ResetSweep() { PhysicsWorld::Instance().ForgetPosition(*this); }

// `field` is the subclass's own member, passed by reference; a refused value changes neither it
// nor the shape version.
bool Collider::SetLength(float& field, float value, const char* setter) {
    if (!std::isfinite(value) || value < 0.0f) {
        Log::Error(std::string(setter) + ": " + std::to_string(value) + " refused; use 0 or more");
        return false;
    }
    field = value;
    ShapesChanged();
    return true;
}

bool Collider::SetAxisIndex(int& field, int axis, const char* setter) {
    if (axis < 0 || axis > 2) {
        Log::Error(std::string(setter) + ": axis " + std::to_string(axis) + " refused; use 0 (x), 1 (y) or 2 (z)");
        return false;
    }
    field = axis;
    ShapesChanged();
    return true;
}

}  // namespace engine
