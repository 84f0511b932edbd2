#pragma once

#include <memory>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Signal.h"

namespace game {

// A carousel: `max` cells side by side under `root`, `space` canvas units apart, the middle one at
// `midScale` and the others at `normalScale`. Each drag of 5 screen pixels or more moves it by one cell over
// `moveTime` seconds of game time. Cells are made on the first frame; before that the widget lets touches
// through. Showing or hiding a cell re-lays the carousel from its first visible cell in the next frame in
// which no move is animating. Main thread only.
class MyScrollView : public engine::Component, public engine::PointerHandler {
public:
    // CreateCellDelegate(index, trans) and ValueChangeDelegate(curindex, trans).
    using CellSignal = engine::Signal<int, engine::RectTransform&>;

    void Awake() override;
    void Start() override;
    void Update() override;

    unsigned HandledPointerEvents() const override { return kDrag; }
    void OnBeginDrag(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;

    void SetCellTemplate(std::shared_ptr<engine::Template> templ) { cellTemplate_ = std::move(templ); }
    engine::RectTransform* root() const { return root_.Get(); }
    void SetRoot(engine::RectTransform* root);
    // Read when the widget is made; set before.
    int max() const { return max_; }
    void SetMax(int count) { max_ = count < 0 ? 0 : count; }
    int midIndex() const { return midIndex_; }
    void SetMidIndex(int index) { midIndex_ = index; }
    float normalScale() const { return normalScale_; }
    void SetNormalScale(float scale) { normalScale_ = scale; }
    float midScale() const { return midScale_; }
    void SetMidScale(float scale) { midScale_ = scale; }
    float space() const { return space_; }
    void SetSpace(float space) { space_ = space; }
    float moveTime() const { return moveTime_; }
    void SetMoveTime(float seconds) { moveTime_ = seconds; }

    int currentIndex() const { return currentIndex_; }
    int currentListIndex() const { return currentListIndex_; }
    const std::vector<int>& visibleList() const { return visibleList_; }
    int minIndex() const { return minIndex_; }
    int maxIndex() const { return maxIndex_; }
    bool inited() const { return inited_; }
    bool moved() const { return moved_; }
    // The cell at a child index of root, or null.
    engine::RectTransform* Cell(int index) const;

    CellSignal& OnCellCreated() { return onCellCreated_; }
    CellSignal& OnValueChange() { return onValueChange_; }

    // Cell `index` (child index) shown or hidden; a change re-lays the carousel.
    void ShowCell(int index);
    void HideCell(int index);
    // +1 brings the left neighbour to the middle, -1 the right one; nothing at either end.
    void Move(int dir);

private:
    void SetCellActive(int index, bool active);
    void Recompute();

    std::shared_ptr<engine::Template> cellTemplate_;
    engine::Handle<engine::RectTransform> root_;
    int max_ = 0;
    int midIndex_ = 0;
    float normalScale_ = 0.83f;
    float midScale_ = 1;
    float space_ = 800;
    float moveTime_ = 0.3f;
    engine::Handle<engine::CanvasGroup> canvasGroup_;
    std::vector<engine::Handle<engine::RectTransform>> transforms_;
    std::vector<int> visibleList_;
    int minIndex_ = 0;
    int maxIndex_ = 0;
    int currentIndex_ = 0;
    int currentListIndex_ = 0;
    bool inited_ = false;
    bool moved_ = false;
    bool dirty_ = false;
    float xStart_ = 0;
    float xCurrent_ = 0;
    engine::TweenHandle midScaleTween_;
    CellSignal onCellCreated_;
    CellSignal onValueChange_;
};

}  // namespace game
