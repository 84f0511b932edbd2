#pragma once

#include <functional>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Moves the fill amount of the filled picture on its object to a target at constant speed over a time
// (game time), then calls back. A new Change replaces a running one; the replaced callback is never called.
// Main thread only.
class ProgressChange : public engine::Component {
public:
    using Callback = std::function<void()>;

    void Start() override;
    void Update() override;

    // From the picture's current fill to e (clamped to 0..1) in t seconds; an unchanged fill calls back at
    // once.
    void Change(float e, float t, Callback cb);
    // From s (clamped); the picture follows from the next frame on, it is not set to s at once.
    void Change(float s, float e, float t, Callback cb);

    bool begin() const { return begin_; }
    float curNum() const { return curNum_; }
    float speed() const { return speed_; }

private:
    engine::Image* Picture();

    engine::Handle<engine::Image> progress_;
    bool begin_ = false;
    float speed_ = 0;  // fill units per second
    float time_ = 0;
    float startNum_ = 0;
    float endNum_ = 0;
    float curNum_ = 0;
    int bijiao_ = 0;  // +1 filling, -1 emptying, 0 idle
    Callback OnComplete_;
};

}  // namespace game
