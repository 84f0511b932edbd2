#pragma once

#include "engine/EngineFwd.h"
#include "engine/anim/SequenceHandle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

// The last-seconds warning of a battle window's own overlay image ("warnImg"): it blinks (alpha 0 to 1 and
// back, half a second each way, endlessly) and stops and hides itself after kSeconds. The blink and its
// stop belong to the window component passed in; the flash is a member of that window. Main thread only.
class DuelWarnFlash {
public:
    static constexpr float kHalfSeconds = 0.5f;
    static constexpr float kSeconds = 4.9f;

    void Bind(engine::GameObject& window);
    void Play(engine::Component& owner);
    void Stop(engine::Component& owner);
    bool Playing() const { return sequence_.IsActive(); }

private:
    engine::Routine StopAfter(float seconds);
    void Hide();

    engine::Handle<engine::Image> image_;
    engine::SequenceHandle sequence_;
    engine::RoutineHandle stop_;
};

}  // namespace game
