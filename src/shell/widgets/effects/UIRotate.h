#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// A spinner: turns its object clockwise on screen about its own z axis by `speed` degrees every frame,
// whatever the frame time.
class UIRotate : public engine::Component {
public:
    float speed = 0;  // degrees per frame

    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::Transform> myTransform_;
};

}  // namespace game
