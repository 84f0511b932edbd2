#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// What a component implements to take pointer events from the input routing, besides deriving Component.
// The routing hands an event to the nearest object, from the touched graphic up through its ancestors, that
// has an enabled handler of that kind, and to every such handler on it. Main thread only.
class PointerHandler {
public:
    enum Kind : unsigned { kDown = 1, kUp = 2, kClick = 4, kDrag = 8 };

    virtual ~PointerHandler() = default;
    // The kinds this handler takes; may change with its state.
    virtual unsigned HandledPointerEvents() const = 0;

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Press and release on the same handler object without a drag in between.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
