/*
 * Passes a click on to the button's listeners, and drops it while the button is not interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick_.Invoke();
}

}  // namespace engine
