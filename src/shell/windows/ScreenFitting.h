#pragma once

#include <optional>

namespace game {

// Lowers the render resolution towards the 1080 x 1920 design on large Android screens. The start-up object
// calls SetDesignContentScale on its first frame and after every resume. Main thread.
class ScreenFitting {
public:
    struct Resolution {
        int width;
        int height;
        bool operator==(const Resolution&) const = default;
    };

    // The resolution to apply for a screen of that size, or nullopt when it stays: only a screen with more
    // pixels across than the fitted width is lowered. The fitted width goes out with its lowest bit flipped
    // (1080 becomes 1081, 1441 becomes 1440): the applied sizes are fixed that way.
    static std::optional<Resolution> DesignContentScaleFor(int screenWidth, int screenHeight);
    // A design size stretched to the screen's shape, one side kept and the other floored, or nullopt when it
    // is not narrower than the screen (or the screen is empty).
    static std::optional<Resolution> FitDesign(int screenWidth, int screenHeight, float designWidth,
                                               float designHeight);
    // Applies DesignContentScaleFor to the current screen, full screen, on Android only. Answers whether the
    // resolution was set.
    static bool SetDesignContentScale();
};

}  // namespace game
