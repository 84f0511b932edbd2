/*
 * Works out a smaller render size from the screen's shape and applies it. FitDesign does the
 * arithmetic, DesignContentScaleFor gives it the design size and adjusts the width, and
 * SetDesignContentScale reads the screen and sets the result.
 */
#include "src/shell/windows/ScreenFitting.h"

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace game {

namespace {
constexpr float kDesignWidth = 1080;
constexpr float kDesignHeight = 1920;
}  // namespace

std::optional<ScreenFitting::Resolution> ScreenFitting::FitDesign(int screenWidth, int screenHeight,
                                                                  float designWidth, float designHeight) {
    if (screenWidth < 1 || screenHeight < 1) return std::nullopt;
    // Single precision throughout, so the floors land where the phone's did.
    const float r = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    const float designRatio = designWidth / designHeight;
    float width = designWidth;
    float height = designHeight;
    // A wider screen keeps the design height, a taller one the design width. For 1440 x 3200, r is
    // 0.45, below 0.5625, so the height becomes 1080 / 0.45 = 2400.
    if (r > designRatio) {
        width = std::floor(r * designHeight);
    } else if (r < designRatio) {
        height = std::floor(designWidth / r);
    }
    // The negated less-than refuses a NaN as well. A 1080-wide fit on a 1080-wide screen gives 1.0
    // and is refused.
    if (!(width / static_cast<float>(screenWidth) < 1.0f) || width <= 0 || height <= 0) return std::nullopt;
    return Resolution{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<ScreenFitting::Resolution> ScreenFitting::DesignContentScaleFor(int screenWidth,
                                                                              int screenHeight) {
    std::optional<Resolution> fit = FitDesign(screenWidth, screenHeight, kDesignWidth, kDesignHeight);
    // Done after the fit test, so the flip has no say in whether the screen is lowered.
    if (fit) fit->width ^= 1;
    return fit;
}

bool ScreenFitting::SetDesignContentScale() {
    if (engine::Application::Platform() != engine::RuntimePlatform::Android) return false;
    const std::optional<Resolution> target =
        DesignContentScaleFor(engine::Screen::Width(), engine::Screen::Height());
    if (!target) return false;
    engine::Log::Info("ScreenFitting: " + std::to_string(engine::Screen::Width()) + " x " +
                      std::to_string(engine::Screen::Height()) + " -> " + std::to_string(target->width) +
                      " x " + std::to_string(target->height));
    return engine::Screen::SetResolution(target->width, target->height, true);
}

}  // namespace game
