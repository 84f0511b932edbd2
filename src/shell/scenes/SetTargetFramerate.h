#pragma once

#include "engine/core/Component.h"

namespace game {

// Sets the engine's target frame rate on its first frame; placed on a scene object.
class SetTargetFramerate : public engine::Component {
public:
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond);  // stores and applies at once
    void SetFrameRate();                           // applies the stored value again

    void Start() override { SetFrameRate(); }

private:
    int targetFrameRate_ = 60;
};

}  // namespace game
