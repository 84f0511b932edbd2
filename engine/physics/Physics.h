#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class GameObject;

enum class QueryTriggers { Collide, Ignore };

// Scene queries against every participating collider (see Collider). Results are computed from the
// transforms as they are at the call. Main thread only.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray within maxDistance on the masked layers. A zero or non-finite direction,
    // a non-finite origin or a negative or NaN distance is refused with a logged error.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                        RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit,
                        QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);
    // The nearest hit as Raycast, passing over the colliders of `ignored` and its descendants (a shooter's
    // own model, which sits where its rays start).
    static bool RaycastExcept(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                              const GameObject& ignored, RaycastHit& hit,
                              QueryTriggers triggers = QueryTriggers::Collide);
    // One hit per collider (its nearest), nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                              float maxDistance = kInfinity,
                                              uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);

    // Colliders touching the ball, in creation order. With `subtreeRoot`, only colliders on that object or
    // its descendants. A negative or non-finite radius is refused with a logged error.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                                uint32_t layerMask = LayerMask::kEverything,
                                                const GameObject* subtreeRoot = nullptr,
                                                QueryTriggers triggers = QueryTriggers::Collide);
};

}  // namespace engine
