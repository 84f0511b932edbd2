/*
 * Checks a requested size before storing it in the class-wide fields, so width and height change
 * together or not at all.
 */
#include "engine/ui/Screen.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

bool Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen: size " + std::to_string(width) + " x " + std::to_string(height) +
                     " refused; both sides must be positive");
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

bool Screen::SetResolution(int width, int height, bool fullScreen) {
    // A refused size leaves the full-screen flag as it was too.
    if (!SetSize(width, height)) return false;
    fullScreen_ = fullScreen;
    return true;
}

void Screen::Reset() {
    width_ = 1080;
    height_ = 1920;
    fullScreen_ = true;
}

}  // namespace engine
