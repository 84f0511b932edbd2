#pragma once

namespace engine {

// A rectangle in screen pixels, origin bottom-left.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    bool Contains(float px, float py) const { return px >= x && px <= XMax() && py >= y && py <= YMax(); }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace engine
