/*
 * Enlarges a background once, in Start, from the screen size and the size of its own rectangle.
 * Awake finds the rectangle, Factor does the arithmetic, and Start drops any result that would
 * shrink the image.
 */
#include "src/shell/screen/BgScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/shell/windows/UIWindowName.h"

namespace game {

namespace {
constexpr float kBgScalerTallRatio = 16.0f / 9.0f;
}

void BgScaler::Awake() { myTrans_ = engine::RectTransform::Of(GetGameObject()); }

// The design side is first converted to screen pixels, then compared with the screen. A 1080 x
// 1920 design on a 1080 x 2400 screen gives 2400 / 1920 = 1.25; on 1200 x 1920 the ratio 1.6 takes
// the second branch, 1200 / 1080, about 1.11.
float BgScaler::Factor(float screenWidth, float screenHeight, float designWidth, float designHeight) {
    if (screenHeight / screenWidth >= kBgScalerTallRatio) {
        return screenHeight / (designHeight * screenWidth / static_cast<float>(UIConst::DesignWidth));
    }
    return screenWidth / (designWidth * screenHeight / static_cast<float>(UIConst::DesignHeight));
}

void BgScaler::Start() {
    imgDpi = kBgScalerTallRatio;
    engine::RectTransform* rect = myTrans_.Get();
    if (!rect) {
        engine::Log::Error("BgScaler on " + GetGameObject()->Name() +
                           " needs a RectTransform; it stays unscaled");
        return;
    }
    const engine::Vector2 design = rect->Size();
    // A zero side would make Factor divide by zero.
    if (design.x <= 0 || design.y <= 0) {
        engine::Log::Error("BgScaler on " + GetGameObject()->Name() +
                           " has an empty rectangle; it stays unscaled");
        return;
    }
    const float factor = Factor(static_cast<float>(engine::Screen::Width()),
                                static_cast<float>(engine::Screen::Height()), design.x, design.y);
    const float scale = factor > 1 ? factor : 1;
    rect->GetTransform().SetLocalScale({scale, scale, scale});
}

}  // namespace game
