/*
 * Keeps the pressed state itself but leaves selection to the EventSystem: a press asks for it, and
 * selected_ changes in OnSelect and OnDeselect.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Awake() { RectTransform::Ensure(*GetGameObject()); }

RectTransform& Selectable::GetRectTransform() const { return *RectTransform::Ensure(*GetGameObject()); }

void Selectable::OnDisable() {
    pressed_ = false;
    // Asked only while this control is selected, so disabling it does not clear another control's
    // selection.
    if (selected_) EventSystem::Instance().SetSelected(nullptr);
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
}

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*GetGameObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    EventSystem::Instance().SetSelected(GetGameObject());
}

// Not gated by IsInteractable, so a release still clears the press.
void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

}  // namespace engine
