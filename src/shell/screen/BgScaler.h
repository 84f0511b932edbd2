#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Scales a background designed for the 1080 x 1920 canvas so it covers the whole screen once the canvas has
// been fitted. On its first frame: for a screen at least as tall as 16:9 the factor is the screen height over
// (design height x screen width / 1080), otherwise the screen width over (design width x screen height /
// 1920); a factor above 1 becomes the scale on all three axes, otherwise the scale stays 1. The design size
// is the object's own rectangle.
class BgScaler : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    static float Factor(float screenWidth, float screenHeight, float designWidth, float designHeight);

    float imgDpi = 0;  // 16/9 once it has acted

private:
    engine::Handle<engine::RectTransform> myTrans_;
};

}  // namespace game
