/*
 * Draws a random chain of offsets when the tween starts and plays it back by moving in a straight
 * line from one offset to the next. The constructor corrects bad settings, Startup calls capture_
 * and fills offsets_, and Render only reads that list, so later loops repeat the same shake.
 */
#include "engine/anim/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {

namespace {

Vector3 RandomDirection() {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const Vector3 v{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() > 1e-4f) return v.Normalized();
    }
    return Vector3::up();
}

// `direction` turned by up to `degrees` about a random axis across it.
Vector3 Deviate(Vector3 direction, float degrees) {
    Vector3 across = Vector3::Cross(direction, RandomDirection());
    // The cross product is near zero when both vectors lie along one line. A direction cannot be
    // parallel to both right and up, so one of the two fallbacks gives a usable axis.
    if (across.SqrMagnitude() < 1e-8f) across = Vector3::Cross(direction, Vector3::right());
    if (across.SqrMagnitude() < 1e-8f) across = Vector3::Cross(direction, Vector3::up());
    across = across.Normalized();
    const float angle = Random::Range(-degrees, degrees) * Mathf::Deg2Rad;
    return (direction * std::cos(angle) + across * std::sin(angle)).Normalized();
}

}  // namespace

ShakeTween::ShakeTween(Capture capture, Apply apply, float duration, Vector3 strength, int vibrato,
                       float randomness, bool fadeOut)
    : Tween(duration),
      capture_(std::move(capture)),
      apply_(std::move(apply)),
      strength_(strength),
      vibrato_(vibrato),
      randomness_(randomness),
      fadeOut_(fadeOut) {
    SetEase(Ease::Linear);
    if (vibrato_ < 1) {
        Log::Warning("Shake vibrato must be 1 or more shakes a second; using 1");
        vibrato_ = 1;
    }
    if (!(randomness_ >= 0 && randomness_ <= 180)) {
        Log::Warning("Shake randomness must be 0 to 180 degrees; using 90");
        randomness_ = 90;
    }
}

void ShakeTween::Startup() {
    if (capture_) capture_();
    const int count = std::max(2, static_cast<int>(static_cast<double>(vibrato_) * Duration()));
    offsets_.assign(static_cast<size_t>(count), Vector3{});
    Vector3 direction = RandomDirection();
    for (int i = 0; i + 1 < count; ++i) {
        if (i > 0) direction = Deviate(-direction, randomness_);
        // With 5 offsets the fade runs 1, 0.75, 0.5, 0.25. The loop stops before the last slot,
        // which stays zero so the shake ends on the base value.
        const float fade = fadeOut_ ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
        offsets_[static_cast<size_t>(i)] = Vector3::Scale(direction, strength_) * fade;
    }
}

void ShakeTween::Render(double loopTime) {
    if (!apply_ || offsets_.empty()) return;
    // With 5 offsets a fraction of 0.5 gives position 2.5: index 2, halfway from offsets_[1] to
    // offsets_[2]. At 1 the position is 5, so index is held at 4 and t becomes 1.
    const float position = Mathf::Clamp01(EasedFraction(loopTime)) * static_cast<float>(offsets_.size());
    const size_t index = std::min(offsets_.size() - 1, static_cast<size_t>(position));
    const Vector3 from = index == 0 ? Vector3{} : offsets_[index - 1];
    const float t = Mathf::Clamp01(position - static_cast<float>(index));
    apply_(Vector3::LerpUnclamped(from, offsets_[index], t));
}

}  // namespace engine
