#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ForceMode {
    Force,           // newtons, spread over the next step (mass and step length apply)
    Acceleration,    // metres per second squared over the next step (mass ignored)
    Impulse,         // newton-seconds, at once (mass applies)
    VelocityChange,  // metres per second, at once
};

// A simple body: the physics pass (PhysicsWorld) moves its object by its velocity each frame, with gravity
// and linear drag. No contacts or collision response: the game needs the motion of debris and the sweep of
// its colliders for trigger events. A kinematic body is moved only by script and ignores forces.
// Main thread only.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    // Must be finite and above 0; refused with a logged error otherwise.
    bool SetMass(float mass);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use) { useGravity_ = use; }
    Vector3 Velocity() const { return velocity_; }
    void SetVelocity(Vector3 velocity) { velocity_ = velocity; }
    float Drag() const { return drag_; }
    // Must be finite and 0 or more.
    bool SetDrag(float drag);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `position`, full strength there and fading linearly to nothing at `radius`
    // (no fade for a radius of 0 or less). `upwardsModifier` lowers the apparent centre to lift the body.
    // Ignored by a kinematic body or beyond the radius.
    void AddExplosionForce(float strength, Vector3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // One step of `seconds`, called by the physics pass.
    void Integrate(float seconds, Vector3 gravity);

private:
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    Vector3 velocity_;
    Vector3 pendingAcceleration_;  // from Force and Acceleration modes, applied at the next step
};

}  // namespace engine
