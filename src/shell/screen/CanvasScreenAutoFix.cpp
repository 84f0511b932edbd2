/*
 * Works in two stages: Awake finds the scaler and may set a new render resolution, then Update
 * compares the screen with the size last fitted and refits the canvas when they differ. The two
 * stages use different designs, 640 x 960 for the resolution and 1080 x 1920 for the canvas
 * factor. The fitted size is the state that keeps Update from refitting every frame.
 */
#include "src/shell/screen/CanvasScreenAutoFix.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "src/shell/screen/ScreenFitting.h"

namespace game {

namespace {
constexpr float kSmallDesignWidth = 640;
constexpr float kSmallDesignHeight = 960;
}  // namespace

void CanvasScreenAutoFix::Awake() {
    canvasScaler = GetGameObject()->GetComponent<engine::CanvasScaler>();
    if (!canvasScaler) {
        engine::Log::Error(
            "CanvasScreenAutoFix on " + GetGameObject()->Name() +
            " needs a CanvasScaler on the same object; its scale factor will not follow the screen");
    }
    setDesignContentScale();
}

void CanvasScreenAutoFix::Update() { CheckResizeCanvas(); }

void CanvasScreenAutoFix::setDesignContentScale() {
    const int screenWidth = engine::Screen::Width();
    const int screenHeight = engine::Screen::Height();
    if (scaleWidth == 0 && scaleHeight == 0) {
        const float r = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
        // A 1080 x 1920 screen has ratio 0.5625, below 640 / 960, so the width stays 640 and the
        // height becomes floor(640 / 0.5625) = 1137. As 640 is less than 1080, 640 x 1137 is kept.
        const auto [width, height] = ScreenFitting::FitDesign(r, kSmallDesignWidth, kSmallDesignHeight);
        if (width / static_cast<float>(screenWidth) < 1.0f) {
            scaleWidth = static_cast<int>(width);
            scaleHeight = static_cast<int>(height);
        }
    }
    if (scaleWidth >= 1 && scaleHeight >= 1) {
        // INT_MAX is odd and adding 1 would overflow, so that one value goes down instead.
        if (scaleWidth % 2 != 0) scaleWidth = scaleWidth == INT_MAX ? scaleWidth - 1 : scaleWidth + 1;
        engine::Screen::SetResolution(scaleWidth, scaleHeight, true);
    }
    engine::Log::Info("CanvasScreenAutoFix: screen " + std::to_string(screenWidth) + " x " +
                      std::to_string(screenHeight) + ", scaleWidth " + std::to_string(scaleWidth) +
                      ", scaleHeight " + std::to_string(scaleHeight));
}

void CanvasScreenAutoFix::CheckResizeCanvas() {
    if (static_cast<float>(engine::Screen::Width()) != currentWidth ||
        static_cast<float>(engine::Screen::Height()) != currentHeight) {
        ResizeCanvas();
    }
}

void CanvasScreenAutoFix::ResizeCanvas() {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // The smaller ratio lets the whole reference area fit: 720 x 1600 gives min(0.667, 0.833) =
    // 0.667.
    const float factor =
        (width == DEPEND_W && height == DEPEND_H) ? 1.0f : std::min(width / DEPEND_W, height / DEPEND_H);
    scaleRatio = factor;
    if (engine::CanvasScaler* scaler = canvasScaler.Get()) {
        scaler->SetMode(engine::CanvasScaler::ScaleMode::ConstantPixelSize);
        scaler->SetScaleFactor(factor);
    }
    // Recorded even without a scaler, so a missing one does not cause a refit on every frame.
    currentWidth = width;
    currentHeight = height;
}

// Lasts only until the next refit, because ResizeCanvas puts the scaler back to constant pixel
// size.
void CanvasScreenAutoFix::MatchScreenHeight() {
    engine::CanvasScaler* scaler = canvasScaler.Get();
    if (!scaler) {
        engine::Log::Error("CanvasScreenAutoFix.MatchScreenHeight: no CanvasScaler on " +
                           GetGameObject()->Name());
        return;
    }
    scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({DEPEND_W, DEPEND_H});
    scaler->SetMatchWidthOrHeight(1);
}

}  // namespace game
