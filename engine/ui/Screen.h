#pragma once

namespace engine {

// Facts about the display the UI is fitted to, in pixels. Headless there is no display: the size is whatever
// the platform layer or a test sets, 1080 x 1920 until then. Main thread only.
class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static bool FullScreen() { return fullScreen_; }

    // Both sides must be positive; anything else is refused with a log line and the size stays.
    static bool SetSize(int width, int height);
    // The render resolution request of the platform; headless it becomes the reported size.
    static bool SetResolution(int width, int height, bool fullScreen);

    static void Reset();

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline bool fullScreen_ = true;
};

}  // namespace engine
