#pragma once

#include <functional>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"

namespace engine {

// Moves a point along a Catmull-Rom curve through waypoints at constant speed: the curve is sampled 10 times
// a segment and the eased time fraction is mapped onto the sampled length. The path starts where the target
// is when the tween starts; the first waypoint is skipped when it is that very point. With SetRelative the
// waypoints are offsets from the start.
class PathTween : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;
    static constexpr int kSamplesPerSegment = 10;

    PathTween(Getter getter, Setter setter, std::vector<Vector3> waypoints, float duration);

    // The sampled polyline through `points` (first and last points included): 10 samples a segment.
    static std::vector<Vector3> SampleCurve(const std::vector<Vector3>& points);
    // Length of the sampled polyline, known once the tween has started.
    float PathLength() const { return length_; }

protected:
    void Startup() override;
    void Render(double loopTime) override;

private:
    Getter getter_;
    Setter setter_;
    std::vector<Vector3> waypoints_;
    std::vector<Vector3> samples_;
    std::vector<float> distances_;  // along the polyline, per sample
    float length_ = 0;
};

}  // namespace engine
