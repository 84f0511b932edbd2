/*
 * Builds a smooth curve through the waypoints once, at startup, and then places the target on it
 * by distance travelled. Startup fills two parallel arrays, the sampled points and the running
 * length up to each, and Render searches the lengths to find the two samples to blend.
 */
#include "engine/anim/PathTween.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the direction at those points.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace

PathTween::PathTween(Getter getter, Setter setter, std::vector<Vector3> waypoints, float duration)
    : Tween(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      waypoints_(std::move(waypoints)) {
    // Another ease would vary the speed along the path.
    SetEase(Ease::Linear);
}

std::vector<Vector3> PathTween::SampleCurve(const std::vector<Vector3>& points) {
    if (points.size() < 2) return points;
    const size_t n = points.size();
    std::vector<Vector3> samples;
    samples.reserve((n - 1) * kSamplesPerSegment + 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        // The ends get mirrored control points so the curve leaves and arrives along the end segments.
        const Vector3 p0 = i > 0 ? points[i - 1] : points[0] * 2.0f - points[1];
        const Vector3 p3 = i + 2 < n ? points[i + 2] : points[n - 1] * 2.0f - points[n - 2];
        // A segment stops short of its end point, which is the next segment's first sample; the
        // final point is added after the loop. Three points give 2 * 10 + 1 = 21 samples.
        for (int j = 0; j < kSamplesPerSegment; ++j) {
            samples.push_back(CatmullRom(p0, points[i], points[i + 1], p3,
                                         static_cast<float>(j) / static_cast<float>(kSamplesPerSegment)));
        }
    }
    samples.push_back(points[n - 1]);
    return samples;
}

void PathTween::Startup() {
    const Vector3 start = getter_ ? getter_() : Vector3{};
    std::vector<Vector3> points{start};
    for (size_t i = 0; i < waypoints_.size(); ++i) {
        const Vector3 p = relative_ ? start + waypoints_[i] : waypoints_[i];
        // Compared with the last point kept, so repeated waypoints further along are dropped too
        // and add no zero-length segment.
        if (Vector3::Distance(p, points.back()) > 1e-5f) points.push_back(p);
    }
    samples_ = SampleCurve(points);
    distances_.assign(samples_.size(), 0.0f);
    for (size_t i = 1; i < samples_.size(); ++i) {
        // The running sum never decreases, which the binary search in Render needs.
        distances_[i] = distances_[i - 1] + Vector3::Distance(samples_[i - 1], samples_[i]);
    }
    length_ = distances_.empty() ? 0.0f : distances_.back();
}

void PathTween::Render(double loopTime) {
    if (!setter_ || samples_.empty()) return;
    if (samples_.size() == 1 || length_ <= 0) {
        setter_(samples_.back());
        return;
    }
    // An ease that overshoots is held at the ends of the path.
    const float distance = std::clamp(EasedFraction(loopTime), 0.0f, 1.0f) * length_;
    // Finds the first sample at or past the distance. With lengths 0, 2, 5 and distance 3 that is
    // index 2, and the blend is (3 - 2) / 3, a third of the way from sample 1 to sample 2.
    auto it = std::lower_bound(distances_.begin(), distances_.end(), distance);
    if (it == distances_.begin()) {
        setter_(samples_.front());
        return;
    }
    if (it == distances_.end()) {
        setter_(samples_.back());
        return;
    }
    const size_t i = static_cast<size_t>(it - distances_.begin());
    const float span = distances_[i] - distances_[i - 1];
    const float t = span > 0 ? (distance - distances_[i - 1]) / span : 1.0f;
    setter_(Vector3::LerpUnclamped(samples_[i - 1], samples_[i], t));
}

}  // namespace engine
