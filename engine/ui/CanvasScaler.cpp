/*
 * Computes the factor between canvas units and screen pixels. The setters refuse or clamp bad
 * input and keep the old value on refusal, so the division and logarithms in ScaleFactor get
 * positive reference sides.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {

void CanvasScaler::SetScaleFactor(float factor) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(factor > 0) || !std::isfinite(factor)) {
        Log::Warning("CanvasScaler: scale factor " + std::to_string(factor) +
                     " refused; it must be positive");
        return;
    }
    scaleFactor_ = factor;
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    if (!(resolution.x > 0) || !(resolution.y > 0)) {
        Log::Warning("CanvasScaler: reference resolution refused; both sides must be positive");
        return;
    }
    referenceResolution_ = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) { match_ = Mathf::Clamp01(match); }

float CanvasScaler::ScaleFactor() const {
    if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    const float logWidth = std::log2(static_cast<float>(Screen::Width()) / referenceResolution_.x);
    const float logHeight = std::log2(static_cast<float>(Screen::Height()) / referenceResolution_.y);
    // Mixing logarithms balances doubling against halving: width ratio 2 and height ratio 0.5 at
    // match 0.5 give logs 1 and -1, mean 0, factor 1.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match_));
}

}  // namespace engine
