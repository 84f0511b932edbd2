#pragma once

#include "engine/EngineFwd.h"
#include "engine/anim/SequenceHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// A pulsing label: from its first frame its alpha goes to 0.3 in 0.8 s and back to 1 in 0.8 s, both linear,
// without end. The pulse keeps its pace while the label is hidden; it stops when the component goes.
class TextFade : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Text> txt_;
    engine::SequenceHandle seq_;
};

}  // namespace game
