#pragma once

#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

namespace game {

class SingleEntry;
struct EntryCondom;

// The arena selection window's carousel: one card per arena (cardCount cards made from cardTemplate under
// "root", each an arena cell), kSpacing apart in a row at height kRowY, the front card at full scale and
// the others at kBackScale. Move slides the row one card (+1: the previous, -1: the next) in kSlideSeconds,
// never past either end, one slide at a time; "LeftBtn" and "RightBtn" slide it and hide at their end; a
// drag of kDragPixels or more one way slides once. The page marks ("marks", one Toggle per card) follow
// the front card once its scaling ends. Starts invisible; Init fades it in and lets it take input. Layout
// parts: "root", "marks", "LeftBtn", "RightBtn", a CanvasGroup on this object. Main thread.
class EntryView : public engine::Component, public engine::PointerHandler {
public:
    static constexpr float kSpacing = 800;
    static constexpr float kRowY = -602;
    static constexpr float kBackScale = 0.85f;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kDragPixels = 5;

    std::string cardTemplate = "prefab/ui/EntryCell";
    int cardCount = 6;

    void Awake() override;

    // Card i shows record i; cards without a record hide.
    void Init(const EntryCondom& list);
    void Move(int dir);
    void OnClickLeft() { Move(+1); }
    void OnClickRight() { Move(-1); }

    int CurrentIndex() const { return currentIndex; }
    bool Moving() const { return moved; }
    const std::vector<engine::Handle<SingleEntry>>& Cells() const { return cells; }

    unsigned HandledPointerEvents() const override { return kDrag; }
    void OnBeginDrag(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;

private:
    int Count() const;
    void PlaceCards();
    void ShowButtons();
    void MarkPage();

    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::GameObject> marks;
    engine::Handle<engine::GameObject> LeftBtn, RightBtn;
    engine::Handle<engine::CanvasGroup> group;
    std::vector<engine::Handle<SingleEntry>> cells;
    std::vector<engine::Handle<engine::RectTransform>> cards;
    engine::TweenHandle fade;
    int currentIndex = 0;
    bool inited = false;
    bool moved = false;
    bool dragSlid = false;  // this drag has slid already
    float xStart = 0;
    float xCurrent = 0;
};

}  // namespace game
