/*
 * Keeps the reported screen size, full-screen flag and safe area in agreement. SetResolution goes
 * through SetSize, which refits the safe area, and SetSafeArea cuts its input with the same
 * clipping helper. A refused call logs an error and changes nothing.
 */
#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

Rect Clip(Rect r, int width, int height) {
    const float x0 = std::clamp(r.x, 0.0f, static_cast<float>(width));
    const float y0 = std::clamp(r.y, 0.0f, static_cast<float>(height));
    const float x1 = std::clamp(r.XMax(), 0.0f, static_cast<float>(width));
    const float y1 = std::clamp(r.YMax(), 0.0f, static_cast<float>(height));
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

bool Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Screen: size " + std::to_string(width) + " x " + std::to_string(height) +
                   " refused; both sides must be at least 1 pixel");
        return false;
    }
    // Must be worked out before the size is overwritten, as it compares with the old one. An area
    // from y 60 to 1860 on 1080 x 1920 is not whole, so a change to 1000 x 1700 cuts it to 1000 x
    // 1640.
    const bool whole = safeArea_ == Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    width_ = width;
    height_ = height;
    safeArea_ = whole ? Rect{0, 0, static_cast<float>(width), static_cast<float>(height)} : Clip(safeArea_, width, height);
    return true;
}

bool Screen::SetResolution(int width, int height, bool fullScreen) {
    if (!SetSize(width, height)) return false;
    fullScreen_ = fullScreen;
    return true;
}

bool Screen::SetSafeArea(Rect area) {
    // Tested before clipping, because an infinite side would clamp to the screen edge and pass as
    // valid.
    if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) || !std::isfinite(area.height)) {
        Log::Error("Screen: a non-finite safe area was refused");
        return false;
    }
    const Rect clipped = Clip(area, width_, height_);
    if (clipped.width <= 0.0f || clipped.height <= 0.0f) {
        Log::Error("Screen: the safe area lies outside the screen; it stays as it was");
        return false;
    }
    if (!(clipped == area)) Log::Warning("Screen: safe area clipped to the screen");
    safeArea_ = clipped;
    return true;
}

void Screen::Reset() {
    width_ = 1080;
    height_ = 1920;
    fullScreen_ = true;
    ResetSafeArea();
}

}  // namespace engine
