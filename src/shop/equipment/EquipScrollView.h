#pragma once

#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

namespace game {

class ShopToggleGroup;

// A carousel of pages 800 units apart that moves one page per drag or arrow press: the page in focus at
// full size, the others at 0.85, an indicator toggle per page. Hidden (alpha 0, no input) until its first
// frame, then fades in. One move at a time; a drag that goes on after its move moves again while the
// pointer stays 5 units or more from where the drag began. Main thread.
//
// Layout parts: "root" (the pages, in child order), "toggleGroup" (a ShopToggleGroup), "LeftBtn", "RightBtn";
// a CanvasGroup on the carousel's own object. Pointer x is in screen pixels, as the drag reports it.
class EquipScrollView : public engine::Component, public engine::PointerHandler {
public:
    static constexpr float kPageSpacing = 800;
    static constexpr float kPageY = -263;
    static constexpr float kOtherScale = 0.85f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kMoveSeconds = 0.3f;
    static constexpr float kDragStep = 5;

    void Awake() override;
    void Start() override;

    unsigned HandledPointerEvents() const override { return kDrag; }
    void OnBeginDrag(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData&) override {}

    void Init();
    // dir 1: the previous page, -1: the next; ignored beyond either end.
    void Move(int dir);
    void OnClickLeft() { Move(1); }
    void OnClickRight() { Move(-1); }

    int CurrentIndex() const { return currentIndex; }
    bool Moved() const { return moved; }
    bool Inited() const { return inited; }

private:
    void ShowButtons();

    engine::Handle<ShopToggleGroup> toggleGroup;
    engine::Handle<engine::RectTransform> root;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    std::vector<engine::Handle<engine::RectTransform>> transforms;
    engine::Handle<engine::Button> LeftBtn;
    engine::Handle<engine::Button> RightBtn;
    bool inited = false;
    bool moved = false;
    float xStart = 0;
    float xCurrent = 0;
    int currentIndex = 0;
};

}  // namespace game
