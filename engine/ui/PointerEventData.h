#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// One pointer's state as the input routing hands it to widgets. Positions are screen pixels, origin
// bottom-left; a widget converts them to its canvas with the canvas scale factor.
struct PointerEventData {
    int fingerId = 0;
    Vector2 position;               // now
    Vector2 delta;                  // since the previous frame
    Vector2 pressPosition;          // where the press began
    Handle<GameObject> pressHit;    // front-most object under the press, if any
    Handle<GameObject> currentHit;  // front-most object under the pointer now, if any
    bool dragging = false;
    bool eligibleForClick = false;
};

}  // namespace engine
