#pragma once

#include <functional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/anim/SequenceHandle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

// What the HUDs' score pop-ups share: the part "scoreAnimObj" with its own opacity group, the tweens that
// run it, its start and the height it rises to. Main thread only.
class ScorePopupBase {
public:
    static constexpr engine::Vector2 kStartPos{0, 113};
    static constexpr float kEndY = 400;
    static constexpr float kPopSeconds = 0.4f;

    bool Running() const { return sequence_.IsActive(); }

protected:
    void BindPopup(engine::GameObject& window);
    // Stops the running pop-up and plays `sound`; false, after `over`, when the layout lacks the parts.
    bool Start(const std::string& sound, const std::function<void()>& over);
    // At its start, shown and opaque.
    void Place();

    engine::Handle<engine::RectTransform> rect_;
    engine::Handle<engine::CanvasGroup> group_;
    engine::SequenceHandle sequence_;
};

}  // namespace game
