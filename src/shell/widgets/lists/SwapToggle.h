#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Signal.h"

namespace game {

// A two-state switch drawn by swapping two objects: `onObj` shows while on, `offObj` while off. A press on
// the switch (a raycast-target picture on its object or below) flips it. Main thread only.
class SwapToggle : public engine::Component, public engine::PointerHandler {
public:
    engine::Handle<engine::GameObject> onObj;
    engine::Handle<engine::GameObject> offObj;

    bool IsOn() const { return isOn_; }
    // A real change stores the state, swaps the objects and reports the new state; the same state does
    // nothing.
    void SetIsOn(bool on);
    // The layout's stored state: neither swaps the objects nor reports.
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    engine::Signal<bool>& OnValueChange() { return onValueChange_; }

    unsigned HandledPointerEvents() const override { return kDown; }
    void OnPointerDown(const engine::PointerEventData& e) override;

private:
    bool isOn_ = true;
    engine::Signal<bool> onValueChange_;
};

}  // namespace game
