#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Signal.h"

namespace engine {

// Pointer callbacks on any UI object (the touch needs a raycast-target graphic on it or below it): a tap
// (press and release on it), a press down and a release. Main thread only.
class EventTrigger : public Component, public PointerHandler {
public:
    Signal<const PointerEventData&>& OnTap() { return onTap_; }
    Signal<const PointerEventData&>& OnPress() { return onPress_; }
    Signal<const PointerEventData&>& OnRelease() { return onRelease_; }

    unsigned HandledPointerEvents() const override { return kDown | kUp | kClick; }
    void OnPointerDown(const PointerEventData& e) override { onPress_.Invoke(e); }
    void OnPointerUp(const PointerEventData& e) override { onRelease_.Invoke(e); }
    void OnPointerClick(const PointerEventData& e) override { onTap_.Invoke(e); }

private:
    Signal<const PointerEventData&> onTap_;
    Signal<const PointerEventData&> onPress_;
    Signal<const PointerEventData&> onRelease_;
};

}  // namespace engine
