/*
 * Chooses between width and height matching from the screen's aspect; a canvas object without a
 * scaler is logged and left alone.
 */
#include "src/shell/screen/ResolutionAdjuster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace game {

namespace {
constexpr float kTallRatio = 16.0f / 9.0f;
}

void ResolutionAdjuster::AdjustResulution() {
    engine::CanvasScaler* scaler = GetGameObject()->GetComponent<engine::CanvasScaler>();
    if (!scaler) {
        engine::Log::Error("ResolutionAdjuster on " + GetGameObject()->Name() +
                           " needs a CanvasScaler on the same object; nothing adjusted");
        return;
    }
    const float ratio =
        static_cast<float>(engine::Screen::Height()) / static_cast<float>(engine::Screen::Width());
    // 0 matches width and 1 matches height: 1080 x 2400 gives 2.22 and so 0, 1200 x 1920 gives 1.6
    // and so 1.
    scaler->SetMatchWidthOrHeight(ratio >= kTallRatio ? 0.0f : 1.0f);
}

}  // namespace game
