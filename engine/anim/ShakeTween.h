#pragma once

#include <functional>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"

namespace engine {

// Shakes a value around the one it had when the tween started, ending exactly on it. The shake is a chain of
// `vibrato` x duration (at least 2) random offsets of up to `strength` per axis, each turning back from
// the previous one's direction by up to `randomness` degrees, shrinking to nothing with fadeOut. Offsets
// are drawn from engine::Random when the tween starts. `capture` records the base value; `apply` writes the
// base plus an offset.
class ShakeTween : public Tween {
public:
    using Capture = std::function<void()>;
    using Apply = std::function<void(const Vector3& offset)>;

    ShakeTween(Capture capture, Apply apply, float duration, Vector3 strength, int vibrato, float randomness,
               bool fadeOut);

    const std::vector<Vector3>& Offsets() const { return offsets_; }

protected:
    void Startup() override;
    void Render(double loopTime) override;

private:
    Capture capture_;
    Apply apply_;
    Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    std::vector<Vector3> offsets_;  // the last one is zero
};

}  // namespace engine
