#pragma once

#include "engine/scene3d/PixelRect.h"

namespace engine {

// The screen the 3D cameras draw to: its size in pixels and its safe area (the part not covered by a notch
// or rounded corners). Set by the platform layer at start-up and on rotation; tests set it directly.
// Defaults: 1080 x 1920, safe area the whole screen. Main thread only.
class Viewport {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    // Sizes below 1 are refused with a logged error. The safe area is clipped to the new screen.
    static bool SetSize(int width, int height);

    static PixelRect SafeArea() { return safeArea_; }
    // Clipped to the screen (with a logged warning when it had to be); an empty result is refused.
    static bool SetSafeArea(PixelRect area);
    static void ResetSafeArea() {
        safeArea_ = PixelRect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    }

    static void Reset();

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline PixelRect safeArea_{0, 0, 1080, 1920};
};

}  // namespace engine
