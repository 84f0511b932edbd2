#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle: (x, y) is its lower-left corner, y up.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges included; a rectangle of negative size contains nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }

    // Empty (zero size at the overlap's corner) when the two do not overlap.
    static Rect Intersect(const Rect& a, const Rect& b) {
        Vector2 lo{std::max(a.x, b.x), std::max(a.y, b.y)};
        Vector2 hi{std::min(a.XMax(), b.XMax()), std::min(a.YMax(), b.YMax())};
        hi = {std::max(hi.x, lo.x), std::max(hi.y, lo.y)};
        return MinMax(lo, hi);
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
