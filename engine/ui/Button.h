#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

// A control that calls its click listeners when tapped while interactable. Main thread only.
class Button : public Selectable {
public:
    Signal<>& OnClick() { return onClick_; }

    unsigned HandledPointerEvents() const override { return kDown | kUp | kClick; }
    void OnPointerClick(const PointerEventData& e) override;

private:
    Signal<> onClick_;
};

}  // namespace engine
