#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Spins its node about its own up axis (the four-mount windmill). Its target writes `speed` and `canMove`.
class TargetRotate : public engine::Component {
public:
    float speed = 60;  // degrees per second
    bool canMove = true;
    engine::Handle<engine::Transform> myTransform;

    void Awake() override;
    void Update() override;
};

}  // namespace game
