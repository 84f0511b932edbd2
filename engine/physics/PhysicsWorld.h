#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class Rigidbody;

// Every collider and rigid body in existence (they register themselves), and the per-frame physics pass.
//
// The pass runs in the World's AfterUpdate phase, so scripts' Update moves are included and trigger events
// arrive before LateUpdate of the same frame: first every active body integrates over the frame's game
// delta, then movers are swept and trigger pairs compared with the previous pass; exits are delivered before
// entries. A pair whose collider was disabled or deactivated exits; a pair whose collider was destroyed is
// dropped without an event. The frame hook is registered on first use and survives World::Reset.
// Main thread only.
class PhysicsWorld {
public:
    static PhysicsWorld& Instance();

    // Trigger pairs and remembered positions go and gravity returns to (0, -9.81, 0). Registered colliders
    // and bodies stay: they leave when destroyed.
    void Reset();

    Vector3 Gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity) { gravity_ = gravity; }

    // Creation order; includes disabled and inactive ones (see Collider::Participates).
    const std::vector<Collider*>& Colliders() const { return colliders_; }
    size_t TriggerPairCount() const { return pairs_.size(); }
    bool AreTouching(const Collider& a, const Collider& b) const;

    // The pass, as the frame hook runs it; tests may call it directly between frames.
    void Step(float seconds);

    // Bookkeeping for Collider and Rigidbody.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void ForgetPosition(const Collider& collider);

private:
    struct Pair {
        Handle<Collider> a;
        Handle<Collider> b;
        bool Matches(const Pair& o) const { return a == o.a && b == o.b; }
    };
    struct Remembered {
        Handle<Collider> collider;
        Vector3 position;
    };

    PhysicsWorld();
    void IntegrateBodies(float seconds);
    void UpdateTriggers();
    static Pair MakePair(Collider* x, Collider* y);
    static void Deliver(Collider& self, Collider& other, bool enter);

    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Pair> pairs_;
    std::unordered_map<const Collider*, Remembered> lastPositions_;
    int hookId_ = 0;
};

}  // namespace engine
