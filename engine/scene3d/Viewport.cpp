/*
 * Keeps one screen size and one safe area in static state. Both setters answer false and leave
 * that state unchanged when they refuse a value. ResetSafeArea reads the stored size, so Reset
 * sets width and height before calling it.
 */
#include "engine/scene3d/Viewport.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Clamps the edges, not the position and size, so a part cut off on the left shortens the width: x
// -10 with width 50 becomes x 0 with width 40.
PixelRect Clip(PixelRect r, int width, int height) {
    float x0 = std::clamp(r.x, 0.0f, static_cast<float>(width));
    float y0 = std::clamp(r.y, 0.0f, static_cast<float>(height));
    float x1 = std::clamp(r.XMax(), 0.0f, static_cast<float>(width));
    float y1 = std::clamp(r.YMax(), 0.0f, static_cast<float>(height));
    return PixelRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

bool Viewport::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Viewport::SetSize: " + std::to_string(width) + " x " + std::to_string(height) +
                   " refused; both sides must be at least 1 pixel");
        return false;
    }
    // Must be worked out before the size changes. A full-screen area follows a rotation from 1080
    // x 1920 to 1920 x 1080; clipping would leave 1080 x 1080.
    bool whole = safeArea_ == PixelRect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    width_ = width;
    height_ = height;
    safeArea_ = whole ? PixelRect{0, 0, static_cast<float>(width), static_cast<float>(height)}
                      : Clip(safeArea_, width, height);
    return true;
}

bool Viewport::SetSafeArea(PixelRect area) {
    // An infinite width would otherwise clamp to the screen edge and pass as valid.
    if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) ||
        !std::isfinite(area.height)) {
        Log::Error("Viewport::SetSafeArea: refused a non-finite rectangle");
        return false;
    }
    PixelRect clipped = Clip(area, width_, height_);
    if (clipped.width <= 0.0f || clipped.height <= 0.0f) {
        Log::Error("Viewport::SetSafeArea: the rectangle lies outside the screen; safe area unchanged");
        return false;
    }
    if (!(clipped == area)) Log::Warning("Viewport::SetSafeArea: rectangle clipped to the screen");
    safeArea_ = clipped;
    return true;
}

void Viewport::Reset() {
    width_ = 1080;
    height_ = 1920;
    ResetSafeArea();
}

}  // namespace engine
