#pragma once

#include "engine/core/Rect.h"

namespace engine {

// The display the game draws to, in pixels: its size and its safe area (the part not covered by a notch or
// rounded corners), origin bottom-left. Headless there is no display: the size is whatever the platform layer
// or a test sets, 1080 x 1920 until then. Main thread only.
class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static bool FullScreen() { return fullScreen_; }

    // Both sides must be at least 1 pixel; anything else is refused with a log line and the size stays. A safe
    // area that was the whole screen follows the new size; another one is clipped to it.
    static bool SetSize(int width, int height);
    // The render resolution request of the platform; headless it becomes the reported size.
    static bool SetResolution(int width, int height, bool fullScreen);

    static Rect SafeArea() { return safeArea_; }
    // Clipped to the screen (with a warning when it had to be); an empty or non-finite result is refused.
    static bool SetSafeArea(Rect area);
    static void ResetSafeArea() { safeArea_ = Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)}; }

    static void Reset();

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline bool fullScreen_ = true;
    static inline Rect safeArea_{0, 0, 1080, 1920};
};

}  // namespace engine
