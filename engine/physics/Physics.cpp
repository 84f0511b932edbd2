/*
 * Answers ray and sphere queries by walking every collider registered with PhysicsWorld. Arguments
 * are checked first, and a bad one is logged and gives an empty result. Each collider then passes
 * the activity, layer and trigger filter before its geometry is tested. The single-hit search
 * shortens the ray as it goes, while RaycastAll keeps the full length and sorts, which
 * RaycastExcept relies on to find the nearest hit it may report.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

namespace {

bool CheckRay(const char* who, Vector3 origin, Vector3 direction, float maxDistance) {
    // The limit applies to the squared length, so directions shorter than about 1e-6 count as
    // zero.
    if (!Finite(origin) || !Finite(direction) || direction.SqrMagnitude() < 1e-12f) {
        Log::Error(std::string("Physics::") + who +
                   ": refused a ray with a non-finite origin or a zero direction");
        return false;
    }
    // Written as a negation so that NaN fails too; positive infinity passes and means an unlimited
    // ray.
    if (!(maxDistance >= 0.0f)) {
        Log::Error(std::string("Physics::") + who + ": refused a negative or NaN maximum distance");
        return false;
    }
    return true;
}

bool Eligible(const Collider& c, uint32_t mask, QueryTriggers triggers) {
    return c.Participates() && LayerMask::Contains(mask, c.Layer()) &&
           !(c.IsTrigger() && triggers == QueryTriggers::Ignore);
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, QueryTriggers triggers) {
    if (!CheckRay("Raycast", origin, direction, maxDistance)) return false;
    Ray ray(origin, direction);
    bool found = false;
    float best = maxDistance;
    for (Collider* c : PhysicsWorld::Instance().Colliders()) {
        if (!Eligible(*c, layerMask, triggers)) continue;
        // A separate record, so the caller's hit changes only when this collider wins.
        RaycastHit h;
        // `!found` lets a first hit at exactly maxDistance count; after that only a strictly
        // nearer one replaces it, so on a tie the earlier collider stays.
        if (c->Raycast(ray, best, h) && (!found || h.distance < best)) {
            found = true;
            best = h.distance;
            hit = h;
        }
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit,
                      QueryTriggers triggers) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                      QueryTriggers triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, maxDistance, layerMask, ignored, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    if (!CheckRay("RaycastAll", origin, direction, maxDistance)) return hits;
    Ray ray(origin, direction);
    for (Collider* c : PhysicsWorld::Instance().Colliders()) {
        if (!Eligible(*c, layerMask, triggers)) continue;
        RaycastHit h;
        // Gives at most one hit per collider, its nearest, even when several of its primitives are
        // crossed.
        if (c->Raycast(ray, maxDistance, h)) hits.push_back(h);
    }
    // Stable, so hits at equal distance keep the order in which the colliders were walked.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::RaycastExcept(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                            const GameObject& ignored, RaycastHit& hit, QueryTriggers triggers) {
    for (const RaycastHit& h : RaycastAll(origin, direction, maxDistance, layerMask, triggers)) {
        // Hits are sorted by distance, so the first one outside the ignored subtree is the nearest
        // allowed. A plain Raycast would not do, as it could return only the ignored object in
        // front.
        if (h.collider->GetGameObject()->IsChildOf(ignored)) continue;
        hit = h;
        return true;
    }
    return false;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                              const GameObject* subtreeRoot, QueryTriggers triggers) {
    std::vector<Collider*> found;
    if (!Finite(center) || !std::isfinite(radius) || radius < 0.0f) {
        Log::Error("Physics::OverlapSphere: refused a non-finite centre or a negative radius");
        return found;
    }
    // The sphere sits at its own local origin and the matrix alone moves it to `center`; unit
    // scale keeps the radius as given.
    WorldShape ball =
        WorldShape::From(ColliderShape::Sphere(Vector3{}, radius), Matrix4x4::TRS(center, {}, Vector3::one()),
                         Quaternion::identity(), Vector3::one());
    std::vector<WorldShape> shapes;
    for (Collider* c : PhysicsWorld::Instance().Colliders()) {
        if (!Eligible(*c, layerMask, triggers)) continue;
        if (subtreeRoot && !c->GetGameObject()->IsChildOf(*subtreeRoot)) continue;
        // The buffer is emptied but reused, which saves an allocation for most colliders.
        shapes.clear();
        c->AppendWorldShapes(shapes);
        for (const WorldShape& s : shapes) {
            if (ShapeOverlap::Intersect(ball, Vector3{}, s)) {
                found.push_back(c);
                // One touching primitive is enough; going on could list the same collider twice.
                break;
            }
        }
    }
    return found;
}

}  // namespace engine
