#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> live;
    for (const auto& h : toggles_) {
        if (Toggle* t = h.Get()) live.push_back(t);
    }
    return live;
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (Toggle* t : Toggles()) {
        if (t->IsOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff_;
    allowSwitchOff_ = true;
    for (Toggle* t : Toggles()) t->Set(false, notify);
    allowSwitchOff_ = allowed;
}

void ToggleGroup::Register(Toggle& toggle) {
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) {
        toggles_.push_back(Handle<Toggle>(&toggle));
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Handle<Toggle>& h) { return !h || h.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    const bool allowed = allowSwitchOff_;
    allowSwitchOff_ = true;  // the one switched on stays on, so the others may go
    for (Toggle* t : Toggles()) {
        if (t != &toggle) t->Set(false, notify);
    }
    allowSwitchOff_ = allowed;
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    for (Toggle* t : Toggles()) {
        if (t != &toggle && t->IsOn()) return true;
    }
    return false;
}

}  // namespace engine
