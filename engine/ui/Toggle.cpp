#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) return;
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_ = Handle<ToggleGroup>(group);
    if (!group) return;
    group->Register(*this);
    if (isOn_) group->NotifyToggleOn(*this, true);
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = Handle<Graphic>(graphic);
    ShowState();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* group = group_.Get();
    if (!on && group && !group->AllowSwitchOff() && !group->AnyOtherOn(*this)) return;
    isOn_ = on;
    ShowState();
    if (on && group) group->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowState() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

}  // namespace engine
