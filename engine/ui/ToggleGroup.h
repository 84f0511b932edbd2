#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on. Toggles join with Toggle::SetGroup. Main thread only.
class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    std::vector<Toggle*> Toggles() const;  // in joining order, live ones only
    bool AnyTogglesOn() const;
    Toggle* FirstActiveToggle() const;  // the one that is on, or null
    // Switches every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // `toggle` was switched on: the others go off.
    void NotifyToggleOn(Toggle& toggle, bool notify);
    bool AnyOtherOn(const Toggle& toggle) const;

    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
