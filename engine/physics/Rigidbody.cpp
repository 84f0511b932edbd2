/*
 * Keeps a body's velocity and moves its object by it once per physics pass. AddForce either
 * changes the velocity at once or adds to a pending acceleration, which Integrate uses up together
 * with gravity before applying drag and moving the transform. The constructor and destructor enter
 * and remove the body in PhysicsWorld, whose pass calls Integrate.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() { PhysicsWorld::Instance().Register(*this); }

Rigidbody::~Rigidbody() { PhysicsWorld::Instance().Unregister(*this); }

bool Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log::Error("Rigidbody::SetMass: mass " + std::to_string(mass) + " refused; use a value above 0");
        return false;
    }
    mass_ = mass;
    return true;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    // Drops forces still waiting, so they don't act if the body later stops being kinematic. The
    // velocity is kept.
    if (kinematic) pendingAcceleration_ = Vector3{};
}

bool Rigidbody::SetDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0.0f) {
        Log::Error("Rigidbody::SetDrag: drag " + std::to_string(drag) + " refused; use 0 or more");
        return false;
    }
    drag_ = drag;
    return true;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic_) return;
    if (!Finite(force)) {
        Log::Error("Rigidbody::AddForce: a non-finite force was refused");
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            // Divided by the mass at the time of the call; a later SetMass doesn't change what is
            // already pending.
            pendingAcceleration_ += force / mass_;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocity_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            velocity_ += force;
            break;
    }
}

void Rigidbody::AddExplosionForce(float strength, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (isKinematic_ || !GetGameObject()) return;
    Vector3 body = GetTransform().Position();
    float distance = Vector3::Distance(body, position);
    if (radius > 0.0f && distance > radius) return;
    // At distance 1 with radius 4 the factor is 0.75.
    float falloff = radius > 0.0f ? Mathf::Clamp01(1.0f - distance / radius) : 1.0f;
    // Only the direction uses the lowered centre; the falloff above uses the real one.
    Vector3 offset = body - (position - Vector3::up() * upwardsModifier);
    float length = offset.Magnitude();
    // A body right at the centre has no direction to divide out, so it goes straight up.
    Vector3 dir = length > 1e-6f ? offset / length : Vector3::up();
    AddForce(dir * (strength * falloff), mode);
}

void Rigidbody::Integrate(float seconds, Vector3 gravity) {
    // A step of zero length returns before the pending acceleration is cleared, so forces added
    // while time stands still wait for the next real step.
    if (isKinematic_ || seconds <= 0.0f || !GetGameObject()) return;
    Vector3 acceleration = pendingAcceleration_ + (useGravity_ ? gravity : Vector3{});
    pendingAcceleration_ = Vector3{};
    velocity_ += acceleration * seconds;
    // Drag 0.5 over 0.1 s keeps 0.95 of the velocity. The clamp makes a large drag or a long step
    // stop the body instead of reversing it.
    if (drag_ > 0.0f) velocity_ *= Mathf::Clamp01(1.0f - drag_ * seconds);
    Transform& t = GetTransform();
    // Uses the velocity just updated, so a force already moves the body in the step that applies
    // it.
    t.SetPosition(t.Position() + velocity_ * seconds);
}

}  // namespace engine
