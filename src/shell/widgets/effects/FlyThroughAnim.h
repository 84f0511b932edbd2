#pragma once

#include <optional>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/anim/Ease.h"
#include "engine/anim/SequenceHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

// A looping banner: each time the panel is shown its children fly in from the right one after another, rest,
// and fly out to the left, over and over, each round starting again from the entry points. Hiding the panel
// stops the loop where it is. Children are the ones the panel had when it was created (anchored positions).
class FlyThroughAnim : public engine::Component {
public:
    float posOffset = 1000;      // horizontal distance of the entry and exit points from a child's place
    float enterDelay = 0.2f;     // seconds between the entries of neighbouring children
    float enterDuration = 0.5f;  // seconds of one entry and of one exit
    float enterStay = 1;         // seconds a child rests at its place
    std::optional<engine::Ease> enterType;  // unset: the tween default
    std::optional<engine::Ease> leaveType;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Starts the loop (replacing a running one).
    void DoAnim();
    // Every child at its entry point.
    void ResetPosition();

    size_t ChildCount() const { return childTrans_.size(); }
    engine::Vector2 InitPos(size_t index) const {
        return index < initPos_.size() ? initPos_[index] : engine::Vector2{};
    }

private:
    std::vector<engine::Handle<engine::RectTransform>> childTrans_;
    std::vector<engine::Vector2> initPos_;
    engine::SequenceHandle animSeq_;
};

}  // namespace game
