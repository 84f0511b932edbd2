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

    struct Size {
        float width;
        float height;
    };

    // The design size stretched, floored, to the screen's aspect `screenRatio` (width over height): wider
    // screens widen it, taller ones heighten it. Single precision throughout, so the floors land where the
    // phone's did.
    static Size FitDesign(float screenRatio, float designWidth, float designHeight);
    // The resolution to apply for a screen of that size, or nullopt when it stays: only a screen with more
    // pixels across than the fitted width is lowered. The fitted width goes out with its lowest bit flipped
    // (1080 becomes 1081, 1441 becomes 1440): the applied sizes are fixed that way.
    static std::optional<Resolution> DesignContentScaleFor(int screenWidth, int screenHeight);
    // Applies DesignContentScaleFor to the current screen, full screen, on Android only. Answers whether the
    // resolution was set.
    static bool SetDesignContentScale();
};

}  // namespace game
