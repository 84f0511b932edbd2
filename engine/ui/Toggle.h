#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off control. OnValueChanged fires once for each real change, with the new state; setting the state
// it already has fires nothing. In a group, switching one on switches the group's others off (each reporting
// its own change first), and a group that does not allow switching off keeps its last one on. Main thread
// only.
class Toggle : public Selectable {
public:
    void OnDestroy() override;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Signal<bool>& OnValueChanged() { return onValueChanged_; }

    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    // The check mark: enabled exactly while the toggle is on.
    void SetGraphic(Graphic* graphic);
    Graphic* GetGraphic() const { return graphic_.Get(); }

    unsigned HandledPointerEvents() const override { return kDown | kUp | kClick; }
    void OnPointerClick(const PointerEventData& e) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowState();

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
    Handle<Graphic> graphic_;
    Signal<bool> onValueChanged_;
};

}  // namespace engine
