#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Stand-in for a navigation agent on flat ground: walks its object in a straight line toward the
// destination at `speed` (metres per second of game time) in its Update, keeping its own height, and stops
// within the stopping distance. With rotation updates on it faces where it walks. Main thread only.
class NavAgent : public Component {
public:
    float Speed() const { return speed_; }
    // Finite and 0 or more; refused with a logged error otherwise.
    bool SetSpeed(float speed);
    float StoppingDistance() const { return stoppingDistance_; }
    bool SetStoppingDistance(float distance);
    bool UpdateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool update) { updateRotation_ = update; }

    // The point's height is replaced by the agent's. Also clears the stopped flag, as a new order does.
    // A non-finite point is refused with a logged error.
    bool SetDestination(Vector3 point);
    Vector3 Destination() const { return destination_; }
    bool HasPath() const { return hasPath_; }
    // Stopped agents keep their destination and resume on Resume() or a new destination.
    void Stop() { isStopped_ = true; }
    void Resume() { isStopped_ = false; }
    bool IsStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped) { isStopped_ = stopped; }
    // Drops the destination.
    void ResetPath() { hasPath_ = false; }

    // Flat distance to the destination; 0 without one.
    float RemainingDistance() const;
    // A destination was set and the agent is within the stopping distance of it.
    bool HasArrived() const;

    void Update() override;

private:
    float speed_ = 3.5f;
    float stoppingDistance_ = 0.0f;
    bool updateRotation_ = true;
    bool isStopped_ = false;
    bool hasPath_ = false;
    Vector3 destination_;
};

}  // namespace engine
