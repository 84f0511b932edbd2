#pragma once

#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Puts the AR camera under the AR session: on creation the session tracks this object's transform, and
// every frame it moves it with the device and delivers the session's reports. While it is enabled its camera
// is the only view drawn to the screen, as the device's camera fills a phone's screen: the scene's own
// cameras stand down and come back when it goes. Main thread only.
class ArSessionCamera : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    std::vector<engine::Handle<engine::Camera>> stoodDown_;
};

}  // namespace game
