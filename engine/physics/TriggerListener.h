#pragma once

namespace engine {

class Collider;

// Mix-in for components that want trigger events: derive from Component and TriggerListener. Events reach
// the active and enabled listeners on the object of each collider of a pair (and on the object of its
// rigid body, when that is another one), during the physics pass of the frame (see PhysicsWorld).
// `other` is valid for the duration of the call only.
class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
