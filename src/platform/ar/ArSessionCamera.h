#pragma once

#include "engine/core/Component.h"

namespace game {

// Puts the AR camera under the AR session: on creation the session tracks this object's transform, and
// every frame it moves it with the device and delivers the session's reports. Main thread only.
class ArSessionCamera : public engine::Component {
public:
    void Awake() override;
    void Update() override;
};

}  // namespace game
