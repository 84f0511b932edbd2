/*
 * Lays cells out in a row and slides them one place per step, the current cell growing to
 * midScale_ while the others go to normalScale_. Start makes the cells, a drag or a caller goes
 * through Move, and showing or hiding a cell marks the layout dirty for Update to rebuild. Two
 * index spaces meet here: transforms_ is indexed by child index, while visibleList_ maps a place
 * in the row to a child index. moved_ holds back dragging and rebuilding while a step animates.
 */
#include "src/shell/widgets/lists/MyScrollView.h"

#include <string>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/shell/screen/RectLocalPosition.h"

namespace game {

namespace {

constexpr float kDragStep = 5;  // screen pixels from the drag's start that move the carousel

void SetUniformScale(engine::RectTransform& cell, float scale) {
    cell.GetTransform().SetLocalScale({scale, scale, scale});
}

}  // namespace

void MyScrollView::Awake() {
    if (!root_)
        root_ = engine::Handle<engine::RectTransform>(engine::RectTransform::Ensure(*GetGameObject()));
    // A midIndex_ past the end falls back to the last cell: 7 with 5 cells gives 4. With no cells
    // the resulting -1 becomes 0.
    currentIndex_ = midIndex_ < max_ - 1 ? midIndex_ : max_ - 1;
    if (currentIndex_ < 0) currentIndex_ = 0;
    engine::CanvasGroup* group = GetGameObject()->GetComponent<engine::CanvasGroup>();
    if (!group) group = GetGameObject()->AddComponent<engine::CanvasGroup>();
    // Off until Start has made the cells; if Start returns early it stays off.
    group->SetBlocksRaycasts(false);
    canvasGroup_ = engine::Handle<engine::CanvasGroup>(group);
}

void MyScrollView::SetRoot(engine::RectTransform* root) {
    root_ = engine::Handle<engine::RectTransform>(root);
}

void MyScrollView::Start() {
    engine::RectTransform* holder = root_.Get();
    if (!holder || !cellTemplate_) {
        engine::Log::Error("MyScrollView \"" + Name() +
                           "\": needs a root and a cell template; no cells made");
        return;
    }
    for (int i = 0; i < max_; ++i) {
        engine::GameObject* object = cellTemplate_->Instantiate(holder->GetGameObject());
        object->SetActive(true);
        engine::RectTransform* cell = engine::RectTransform::Ensure(*object);
        transforms_.emplace_back(cell);
        visibleList_.push_back(i);
        SetUniformScale(*cell, i == currentIndex_ ? midScale_ : normalScale_);
        // With a space of 800 and cell 2 current, cell 0 starts at -1600 and cell 3 at 800.
        RectLocalPosition::Set(*cell, {space_ * static_cast<float>(i - currentIndex_), 0});
        onCellCreated_.Invoke(i, *cell);
    }
    currentListIndex_ = currentIndex_;
    minIndex_ = 0;
    maxIndex_ = max_ - 1;
    inited_ = true;
    if (engine::CanvasGroup* group = canvasGroup_.Get()) group->SetBlocksRaycasts(true);
}

void MyScrollView::Update() {
    // A middle cell hidden mid-move kills its tween without a callback; the carousel must not stay locked.
    if (moved_ && !midScaleTween_.IsActive()) moved_ = false;
    // Several shows and hides end in one rebuild, and releasing the lock first lets it run in the
    // same frame.
    if (dirty_ && !moved_) {
        dirty_ = false;
        Recompute();
    }
}

engine::RectTransform* MyScrollView::Cell(int index) const {
    if (index < 0 || index >= static_cast<int>(transforms_.size())) return nullptr;
    return transforms_[index].Get();
}

void MyScrollView::OnBeginDrag(const engine::PointerEventData& e) {
    if (!inited_) return;
    xStart_ = e.position.x;
}

void MyScrollView::OnDrag(const engine::PointerEventData& e) {
    if (!inited_ || moved_) return;
    xCurrent_ = e.position.x;
    // xStart stays: a long drag steps again once each move has finished.
    const float dx = xCurrent_ - xStart_;
    if (dx >= kDragStep) {
        Move(1);
    } else if (dx <= -kDragStep) {
        Move(-1);
    }
}

void MyScrollView::Move(int dir) {
    // Places run left to right, so +1 goes one place down. With children 0, 2 and 3 visible,
    // moving from place 2 to place 1 makes child 2 current.
    const int place = currentListIndex_ - dir;
    if (place < 0 || place >= static_cast<int>(visibleList_.size())) return;
    moved_ = true;
    currentListIndex_ = place;
    currentIndex_ = visibleList_[place];
    for (int k = 0; k < static_cast<int>(visibleList_.size()); ++k) {
        engine::RectTransform* cell = Cell(visibleList_[k]);
        if (!cell) continue;
        engine::Transform& t = cell->GetTransform();
        const engine::Vector3 from = t.LocalPosition();
        engine::Tweens::LocalMove(t, {space_ * static_cast<float>(k - currentListIndex_), from.y, from.z},
                                  moveTime_)
            .SetEase(engine::Ease::Linear);
        if (k == currentListIndex_) {
            // Reported as the step starts: currentIndex_ is already the new one while the cells
            // have yet to travel.
            onValueChange_.Invoke(currentIndex_, *cell);
            // The middle cell's scaling stands for the whole step: its end clears the lock, and
            // Update watches this handle.
            midScaleTween_ = engine::Tweens::LocalScale(t, midScale_, moveTime_)
                                 .SetEase(engine::Ease::Linear)
                                 .OnComplete([this] { moved_ = false; });
        } else {
            engine::Tweens::LocalScale(t, normalScale_, moveTime_).SetEase(engine::Ease::Linear);
        }
    }
    // No cell to animate (all gone): nothing will clear the flag, so do not set it.
    if (!midScaleTween_.IsActive()) moved_ = false;
}

void MyScrollView::ShowCell(int index) { SetCellActive(index, true); }

void MyScrollView::HideCell(int index) { SetCellActive(index, false); }

void MyScrollView::SetCellActive(int index, bool active) {
    engine::RectTransform* holder = root_.Get();
    engine::GameObject* cell =
        holder ? holder->GetGameObject()->Child(static_cast<size_t>(index < 0 ? 0 : index)) : nullptr;
    // The lookup above uses child 0 for a negative index, so that no negative number is cast to
    // size_t; the index is rejected here.
    if (index < 0 || !cell) {
        engine::Log::Warning("MyScrollView \"" + Name() + "\": no cell " + std::to_string(index) + " to " +
                             (active ? "show" : "hide"));
        return;
    }
    if (cell->ActiveSelf() == active) return;
    cell->SetActive(active);
    dirty_ = true;
}

void MyScrollView::Recompute() {
    engine::RectTransform* holder = root_.Get();
    if (!holder) return;
    const engine::GameObject* parent = holder->GetGameObject();
    transforms_.clear();
    visibleList_.clear();
    // Hidden children keep their entry in transforms_, so Cell still takes child indices. With
    // child 1 of four hidden, visibleList_ is 0, 2, 3.
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        engine::GameObject* child = parent->Child(i);
        // A move cut short by a hidden middle cell leaves the others animating; the new layout wins.
        engine::Tweens::Kill(*child);
        transforms_.emplace_back(engine::RectTransform::Ensure(*child));
        if (child->ActiveSelf()) visibleList_.push_back(static_cast<int>(i));
    }
    // With every cell hidden the old current index stays, and Move refuses to step because no
    // place is valid.
    if (visibleList_.empty()) return;
    currentIndex_ = visibleList_.front();
    currentListIndex_ = 0;
    onValueChange_.Invoke(currentIndex_, *Cell(currentIndex_));
    for (int k = 0; k < static_cast<int>(visibleList_.size()); ++k) {
        engine::RectTransform& cell = *Cell(visibleList_[k]);
        SetUniformScale(cell, k == 0 ? midScale_ : normalScale_);
        RectLocalPosition::Set(cell, {space_ * static_cast<float>(k), 0});
    }
    // Children were walked in order, so the ends of the list are the smallest and largest visible
    // index.
    minIndex_ = visibleList_.front();
    maxIndex_ = visibleList_.back();
}

}  // namespace game
