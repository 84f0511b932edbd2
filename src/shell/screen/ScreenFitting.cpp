/*
 * Turns a screen size into a lower render resolution of nearly the same aspect.
 * SetDesignContentScale reads the screen, DesignContentScaleFor decides whether lowering applies,
 * and FitDesign does the aspect arithmetic, which the canvas fitting also uses with its own design
 * size.
 */
#include "src/shell/screen/ScreenFitting.h"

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

// Only one side ever grows: for 1080 x 1920, ratio 0.625 gives 1200 x 1920 and ratio 0.45 gives
// 1080 x 2400. An equal ratio returns the design unchanged. The ratio must be above zero, since
// the taller case divides by it.
ScreenFitting::Size ScreenFitting::FitDesign(float screenRatio, float designWidth, float designHeight) {
    const float designRatio = designWidth / designHeight;
    Size size{designWidth, designHeight};
    if (screenRatio > designRatio) {
        size.width = std::floor(screenRatio * designHeight);
    } else if (screenRatio < designRatio) {
        size.height = std::floor(designWidth / screenRatio);
    }
    return size;
}

std::optional<ScreenFitting::Resolution> ScreenFitting::DesignContentScaleFor(int screenWidth,
                                                                              int screenHeight) {
    // Keeps zero sizes out of the divisions below.
    if (screenWidth < 1 || screenHeight < 1) return std::nullopt;
    const float r = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    const auto [width, height] = FitDesign(r, kDesignWidth, kDesignHeight);
    if (!(width / static_cast<float>(screenWidth) < 1.0f) || width <= 0 || height <= 0) return std::nullopt;
    return Resolution{static_cast<int>(width) ^ 1, static_cast<int>(height)};
}

// False covers another platform, a screen that needs no lowering, and a false answer from
// SetResolution.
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
