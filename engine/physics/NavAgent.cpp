/*
 * Moves an object straight toward a stored destination, one step per Update, with distances
 * measured on the x-z plane only. SetDestination starts the walk, and Update does nothing while
 * the agent is stopped, has no path or has arrived. Arrival does not clear the path, so an agent
 * pushed out of range walks back.
 */
#include "engine/physics/NavAgent.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Arrival tolerance: float steps toward a point rarely land on it exactly.
constexpr float kArrivalSlack = 1e-4f;

}  // namespace

bool NavAgent::SetSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0.0f) {
        Log::Error("NavAgent::SetSpeed: speed " + std::to_string(speed) + " refused; use 0 or more");
        return false;
    }
    speed_ = speed;
    return true;
}

bool NavAgent::SetStoppingDistance(float distance) {
    if (!std::isfinite(distance) || distance < 0.0f) {
        Log::Error("NavAgent::SetStoppingDistance: " + std::to_string(distance) + " refused; use 0 or more");
        return false;
    }
    stoppingDistance_ = distance;
    return true;
}

bool NavAgent::SetDestination(Vector3 point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        Log::Error("NavAgent::SetDestination: refused a non-finite destination");
        return false;
    }
    destination_ = point;
    // Without an owner the point keeps its own height; that does no harm, since neither distance
    // nor movement reads it.
    if (GetGameObject()) destination_.y = GetTransform().Position().y;
    hasPath_ = true;
    isStopped_ = false;
    return true;
}

float NavAgent::RemainingDistance() const {
    if (!hasPath_ || !GetGameObject()) return 0.0f;
    Vector3 p = GetTransform().Position();
    return Vector2{destination_.x - p.x, destination_.z - p.z}.Magnitude();
}

// Requires a path first, because RemainingDistance also answers 0 when there is none.
bool NavAgent::HasArrived() const {
    return hasPath_ && RemainingDistance() <= stoppingDistance_ + kArrivalSlack;
}

void NavAgent::Update() {
    if (!hasPath_ || isStopped_ || HasArrived()) return;
    Transform& t = GetTransform();
    Vector3 p = t.Position();
    // Taking the current height makes the step purely horizontal, even if something else raised or
    // lowered the object.
    Vector3 goal{destination_.x, p.y, destination_.z};
    Vector3 toGoal = goal - p;
    float remaining = toGoal.Magnitude();
    // Stop at the stopping distance rather than at the point itself.
    float step = Mathf::Min(speed_ * Time::DeltaTime(), Mathf::Max(0.0f, remaining - stoppingDistance_));
    // Zero speed or zero frame time ends here. A positive step also implies remaining is above 0,
    // so the division below is defined. For example, 2.2 left with a stopping distance of 2 limits
    // a 0.35 step to about 0.2.
    if (step <= 0.0f) return;
    Vector3 dir = toGoal / remaining;
    t.SetPosition(p + dir * step);
    if (updateRotation_) t.SetRotation(Quaternion::LookRotation(dir));
}

}  // namespace engine
