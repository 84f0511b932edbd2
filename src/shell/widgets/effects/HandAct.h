#pragma once

#include "engine/EngineFwd.h"
#include "engine/anim/SequenceHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

// A pointing hand that taps: from its first frame it moves to `pos1` in 0.3 s, then to `pos2` in 0.3 s, each
// repetition starting again from where the first began (anchored positions). Stops when the component goes.
class HandAct : public engine::Component {
public:
    engine::Vector2 pos1{-387, 90};
    engine::Vector2 pos2{-424, 127};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::RectTransform> myTransform_;
    engine::SequenceHandle seq_;
};

}  // namespace game
