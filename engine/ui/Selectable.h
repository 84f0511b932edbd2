#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

// Base of the controls a player works: button, toggle, slider, input field, dropdown. A control responds only
// while it is interactable and every canvas group above it allows interaction; otherwise touches on it are
// taken (nothing behind gets them) and ignored. Main thread only.
class Selectable : public Component, public PointerHandler {
public:
    void Awake() override;
    void OnDisable() override;

    RectTransform& GetRectTransform() const;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, active and enabled, and allowed by the canvas groups.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    bool IsSelected() const { return selected_; }

    unsigned HandledPointerEvents() const override { return kDown | kUp; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    // From the EventSystem when this control becomes, or stops being, the selected one.
    virtual void OnSelect() { selected_ = true; }
    virtual void OnDeselect() { selected_ = false; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool selected_ = false;
};

}  // namespace engine
