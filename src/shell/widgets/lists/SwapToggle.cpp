/*
 * Stores a changed state before swapping the objects and notifying, so a listener that sets the
 * same state again changes nothing.
 */
#include "src/shell/widgets/lists/SwapToggle.h"

namespace game {

void SwapToggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    if (engine::GameObject* shown = onObj.Get()) shown->SetActive(on);
    if (engine::GameObject* hidden = offObj.Get()) hidden->SetActive(!on);
    onValueChange_.Invoke(on);
}

void SwapToggle::OnPointerDown(const engine::PointerEventData&) { SetIsOn(!isOn_); }

}  // namespace game
