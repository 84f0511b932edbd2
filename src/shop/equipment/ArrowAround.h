#pragma once

#include "engine/core/Component.h"

namespace game {

// Spins its object on its own z axis by kDegreesPerFrame each frame (per frame, not per second) unless
// paused; a pause freezes it where it stands. Main thread.
class ArrowAround : public engine::Component {
public:
    static constexpr float kDegreesPerFrame = 1;

    void Update() override;
    void SetState(bool state) { pause = state; }
    bool Paused() const { return pause; }

private:
    bool pause = false;
};

}  // namespace game
