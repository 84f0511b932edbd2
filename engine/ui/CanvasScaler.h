#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// How a root canvas on the same object is fitted to the screen.
//   ConstantPixelSize: a fixed scale factor (screen pixels per canvas unit).
//   ScaleWithScreenSize: the reference resolution is fitted to the screen's width (match 0), its height
//   (match 1), or between the two on a logarithmic scale.
// Main thread only.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode Mode() const { return mode_; }
    void SetMode(ScaleMode mode) { mode_ = mode; }
    float ConstantScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);  // must be positive
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);  // both sides positive
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);  // clamped to 0..1

    // The factor in force for the current screen size.
    float ScaleFactor() const;

private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1;
    Vector2 referenceResolution_{1080, 1920};
    float match_ = 0;
};

}  // namespace engine
