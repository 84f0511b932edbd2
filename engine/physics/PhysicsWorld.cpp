/*
 * Runs the per-frame physics pass and turns overlaps into trigger events. Step remembers starting
 * positions, integrates the bodies, then has UpdateTriggers build each mover's sweep, test it
 * against the other colliders and compare the touching pairs with those of the previous pass. The
 * differences go to Deliver, which calls the listeners on both sides. Handles guard the stored
 * pairs and positions, since colliders can be destroyed between passes and by the listeners
 * themselves.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/TriggerListener.h"

namespace engine {

PhysicsWorld& PhysicsWorld::Instance() {
    // Never destroyed: colliders still unregister while the World's own statics are torn down.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    // Capturing this is sound because the instance is never destroyed, so the hook can't outlive
    // it.
    hookId_ = World::Instance().AddFrameHook(FramePhase::AfterUpdate, [this] { Step(Time::DeltaTime()); });
}

// Clearing the pairs sends no exit events, and two colliders that still touch at the next pass
// enter anew.
void PhysicsWorld::Reset() {
    pairs_.clear();
    lastPositions_.clear();
    gravity_ = {0.0f, -9.81f, 0.0f};
}

void PhysicsWorld::Register(Collider& collider) { colliders_.push_back(&collider); }

// Erasing keeps the rest in creation order. Pairs may still name the collider; the next pass skips
// those whose handles have gone empty.
void PhysicsWorld::Unregister(Collider& collider) {
    std::erase(colliders_, &collider);
    lastPositions_.erase(&collider);
}

void PhysicsWorld::Register(Rigidbody& body) { bodies_.push_back(&body); }

void PhysicsWorld::Unregister(Rigidbody& body) { std::erase(bodies_, &body); }

void PhysicsWorld::ForgetPosition(const Collider& collider) { lastPositions_.erase(&collider); }

bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const {
    Pair p = MakePair(const_cast<Collider*>(&a), const_cast<Collider*>(&b));
    // Answers from the stored pairs, not from a fresh overlap test, so a move made since the last
    // pass doesn't show yet.
    return std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair& q) { return q.Matches(p); });
}

// Orders the two by address, so (x, y) and (y, x) give the same Pair and Matches can compare
// member by member. std::less gives a total order even for unrelated pointers, which a plain <
// doesn't promise.
PhysicsWorld::Pair PhysicsWorld::MakePair(Collider* x, Collider* y) {
    if (std::less<Collider*>()(y, x)) std::swap(x, y);
    return Pair{Handle<Collider>(x), Handle<Collider>(y)};
}

void PhysicsWorld::Step(float seconds) {
    // A body seen for the first time sweeps from where it stood before its first integration.
    for (Collider* c : colliders_) {
        if (!c->Participates() || lastPositions_.count(c) || !c->AttachedRigidbody()) continue;
        lastPositions_[c] = Remembered{Handle<Collider>(c), c->GetTransform().Position()};
    }
    IntegrateBodies(seconds);
    UpdateTriggers();
}

void PhysicsWorld::IntegrateBodies(float seconds) {
    // Handles: a body destroyed earlier in the frame may still be listed until its destructor runs.
    std::vector<Handle<Rigidbody>> bodies(bodies_.begin(), bodies_.end());
    for (auto& h : bodies) {
        Rigidbody* body = h.Get();
        if (body && body->IsActiveAndEnabled()) body->Integrate(seconds, gravity_);
    }
}

void PhysicsWorld::UpdateTriggers() {
    struct Entry {
        Collider* collider;
        std::vector<WorldShape> shapes;
        Rigidbody* body;
        bool mover;
        Vector3 sweep;
    };
    std::vector<Entry> live;
    live.reserve(colliders_.size());
    for (Collider* c : colliders_) {
        if (!c->Participates()) {
            // Forgetting the position keeps a collider that takes part again later from sweeping
            // all the way from where it dropped out.
            lastPositions_.erase(c);
            continue;
        }
        Entry e{c, {}, c->AttachedRigidbody(), false, Vector3{}};
        e.mover = e.body != nullptr || c->TriggerMover();
        c->AppendWorldShapes(e.shapes);
        if (e.mover) {
            Vector3 now = c->GetTransform().Position();
            auto it = lastPositions_.find(c);
            // The handle must match as well as the address, so an entry left by another collider
            // isn't used. A move from x = 2 to x = 5 since the last pass gives a sweep of 3 along
            // x; with no entry the sweep stays zero.
            if (it != lastPositions_.end() && it->second.collider == c) e.sweep = now - it->second.position;
            lastPositions_[c] = Remembered{Handle<Collider>(c), now};
        }
        live.push_back(std::move(e));
    }

    std::vector<Pair> current;
    for (size_t i = 0; i < live.size(); ++i) {
        const Entry& m = live[i];
        // Two colliders that are both non-movers are never tested against each other, even if one
        // is a trigger.
        if (!m.mover) continue;
        for (size_t j = 0; j < live.size(); ++j) {
            const Entry& o = live[j];
            // With movers at 1 and 3, the pair is tested when i is 1 and skipped when i is 3. A
            // non-mover is tested at any index, as it never takes the outer role.
            if (j == i || (o.mover && j < i)) continue;  // a pair of movers is tested once
            if (!m.collider->IsTrigger() && !o.collider->IsTrigger()) continue;
            // The null check matters: two colliders without a body would otherwise count as parts
            // of the same one.
            if (m.body && m.body == o.body) continue;  // parts of one body never trigger each other
            // Reduces two moving shapes to one: if m moved 3 along x and o moved 1, m is swept by
            // 2 against o at its current pose.
            Vector3 relative = m.sweep - o.sweep;
            bool touching = false;
            for (const WorldShape& a : m.shapes) {
                for (const WorldShape& b : o.shapes) {
                    if (ShapeOverlap::Intersect(a, relative, b)) {
                        touching = true;
                        break;
                    }
                }
                if (touching) break;
            }
            if (touching) current.push_back(MakePair(m.collider, o.collider));
        }
    }

    std::vector<Pair> exits, enters;
    for (const Pair& p : pairs_) {
        if (!p.a || !p.b) continue;  // destroyed: no event
        bool still = std::any_of(current.begin(), current.end(), [&](const Pair& q) { return q.Matches(p); });
        if (!still) exits.push_back(p);
    }
    for (const Pair& p : current) {
        bool before = std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair& q) { return q.Matches(p); });
        if (!before) enters.push_back(p);
    }
    // Stored before any delivery, so a listener that calls AreTouching sees this pass's result.
    pairs_ = std::move(current);

    // Listeners may destroy, disable or move anything; every delivery re-checks both handles.
    for (const Pair& p : exits) {
        if (p.a && p.b) Deliver(*p.a, *p.b, false);
        if (p.a && p.b) Deliver(*p.b, *p.a, false);
    }
    for (const Pair& p : enters) {
        if (p.a && p.b) Deliver(*p.a, *p.b, true);
        if (p.a && p.b) Deliver(*p.b, *p.a, true);
    }
}

void PhysicsWorld::Deliver(Collider& self, Collider& other, bool enter) {
    Handle<Collider> selfHandle(&self), otherHandle(&other);
    std::vector<GameObject*> owners{self.GetGameObject()};
    // When the body sits on another object, such as a parent of the collider's, its listeners hear
    // the event too.
    if (Rigidbody* body = self.AttachedRigidbody(); body && body->GetGameObject() != owners[0]) {
        owners.push_back(body->GetGameObject());
    }
    // Collected before the first call, so a listener added during delivery misses this event. The
    // cast is needed because TriggerListener isn't itself a Component.
    std::vector<Handle<Component>> listeners;
    for (GameObject* owner : owners) {
        for (Component* c : owner->GetComponents<Component>()) {
            if (dynamic_cast<TriggerListener*>(c)) listeners.emplace_back(c);
        }
    }
    for (auto& h : listeners) {
        Component* c = h.Get();
        // Checked anew for each listener, as the one before may have destroyed or disabled this
        // one or either collider.
        if (!c || !c->IsActiveAndEnabled() || !otherHandle || !selfHandle) continue;
        auto* listener = dynamic_cast<TriggerListener*>(c);
        GuardHook(enter ? "OnTriggerEnter" : "OnTriggerExit", c, [&] {
            if (enter) {
                listener->OnTriggerEnter(*otherHandle);
            } else {
                listener->OnTriggerExit(*otherHandle);
            }
        });
    }
}

}  // namespace engine
