#pragma once

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;

// Routes touches to widgets, once a frame before Update (the first canvas starts it).
//
// A touch goes to the front-most graphic under it that is a raycast target: canvases in sorting order, then
// depth-first hierarchy order (later siblings in front). Objects inactive in the hierarchy do not count, nor
// graphics under a canvas group that lets touches through (blocksRaycasts off) or outside an ancestor
// RectMask. From that graphic the press goes up to the nearest object with a press handler; press and release
// on the same click handler is a click, unless the pointer moved the drag threshold first and the press
// started a drag, which then goes to the nearest drag handler (a scroll view) instead. Main thread only.
class EventSystem {
public:
    static EventSystem& Instance();

    // Screen pixels a pointer must move from its press before a drag begins.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    // The front-most raycast target at a screen position, or null.
    Graphic* RaycastAt(Vector2 screenPosition) const;
    // Whether the pointer (finger 0 or the mouse by default) is over a raycast target: the touch of that
    // finger in this frame, else for finger 0 its last known position. False before any pointer event.
    bool IsPointerOverUI(int fingerId = 0) const;

    // The control that has the focus (an input field being edited), or null.
    GameObject* Selected() const { return selected_.Get(); }
    void SetSelected(GameObject* object);

    // Forgets presses, drags and the selection (World::Reset does the rest).
    void Reset();

private:
    EventSystem();
    void Process();
    void Press(int fingerId, Vector2 position);
    void Move(int fingerId, Vector2 position, Vector2 delta);
    void Release(int fingerId, Vector2 position, bool canceled);
    GameObject* HitObject(Vector2 screenPosition) const;

    struct Pointer {
        PointerEventData data;
        Handle<GameObject> pressTarget;  // took the press (down handler, else click handler)
        Handle<GameObject> clickTarget;
        Handle<GameObject> dragTarget;
    };
    std::map<int, Pointer> pointers_;
    Handle<GameObject> selected_;
    float dragThreshold_ = 10;
    bool primarySeen_ = false;
    Vector2 primaryPosition_;
    long long lastFrame_ = -1;
};

}  // namespace engine
