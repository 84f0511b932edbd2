#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Math.h"

namespace game {

// A UI rectangle's position as its Transform sees it: the pivot relative to the parent rectangle's pivot,
// whatever the anchors. Widgets that lay out children by position (pages, carousel cells, text chunks) use
// it so a child's own anchors do not shift it. Main thread.
class RectLocalPosition {
public:
    static engine::Vector2 Get(const engine::RectTransform& rect);
    // Keeps the Transform's z; the rectangle takes the move into its anchored position.
    static void Set(engine::RectTransform& rect, engine::Vector2 local);
};

}  // namespace game
