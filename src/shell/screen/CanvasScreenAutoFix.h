#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// On a canvas object. When created it lowers the render resolution towards a 640 x 960 design (or to the
// scaleWidth x scaleHeight the scene sets), and from then on keeps the canvas scaler at a constant pixel size
// whose factor follows the screen size against the 1080 x 1920 reference. Main thread.
class CanvasScreenAutoFix : public engine::Component {
public:
    static constexpr float DEPEND_W = 1080;
    static constexpr float DEPEND_H = 1920;

    void Awake() override;
    void Update() override;

    // Runs at creation: step 1 computes scaleWidth x scaleHeight when both are 0 (kept only when the screen
    // is wider in pixels); step 2 applies them, an odd width raised by 1, when both are at least 1.
    void setDesignContentScale();
    // Runs every frame: ResizeCanvas when the screen size differs from the one last fitted.
    void CheckResizeCanvas();
    void ResizeCanvas();
    // The scaler follows the screen height against the 1080 x 1920 reference (nothing calls it).
    void MatchScreenHeight();

    float scaleRatio = 1;
    engine::Handle<engine::CanvasScaler> canvasScaler;
    float currentWidth = 0;  // 0 until the first fit, so the first frame always fits
    float currentHeight = 0;
    int scaleWidth = 0;  // scene data; both 0: computed at creation
    int scaleHeight = 0;
};

}  // namespace game
