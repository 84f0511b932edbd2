/*
 * Turns the group's settings and its eligible children into insets from the left and top edges.
 * Rebuild collects the children, measures their block with PreferredSize, shifts it by the
 * alignment fractions, then writes each child's anchors, position and size. Measuring and placing
 * share LayoutChildren, ChildSize and Columns, so a change to one of these keeps both in
 * agreement. The setters only mark the object dirty and move nothing themselves.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

using Edge = RectTransform::Edge;

void LayoutGroup::Awake() { RectTransform::Ensure(*GetGameObject()); }

void LayoutGroup::SetConstraint(Constraint c, int count) {
    constraint_ = c;
    // At least 1, because Columns divides by it for a fixed row count and Rebuild divides by it
    // when it is the column count.
    constraintCount_ = std::max(1, count);
    Changed();
}

void LayoutGroup::Changed() {
    if (GameObject* object = GetGameObject()) object->MarkLayoutDirty();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    const GameObject* self = GetGameObject();
    for (size_t i = 0; i < self->ChildCount(); ++i) {
        GameObject* child = self->Child(i);
        if (!child->ActiveInHierarchy()) continue;
        RectTransform* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        const LayoutElement* e = child->GetComponent<LayoutElement>();
        // A disabled LayoutElement has no say, here or in ChildSize: its child is laid out at its
        // own size.
        if (e && e->Enabled() && e->IgnoreLayout()) continue;
        children.push_back(rt);
    }
    return children;
}

Vector2 LayoutGroup::ChildSize(RectTransform& child) const {
    if (kind_ == Kind::Grid) return cellSize_;
    // The current size is the fallback on each axis. A child stretched over the group is fixed at
    // the size it had when first placed, since placing it collapses its anchors to one edge.
    Vector2 size = child.Size();
    if (const LayoutElement* e = child.GetGameObject()->GetComponent<LayoutElement>(); e && e->Enabled()) {
        if (e->PreferredWidth() >= 0) size.x = e->PreferredWidth();
        if (e->PreferredHeight() >= 0) size.y = e->PreferredHeight();
    }
    return size;
}

int LayoutGroup::Columns(size_t count, float availableWidth) const {
    const int n = static_cast<int>(count);
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            return constraintCount_;
        case Constraint::FixedRowCount:
            // Rounds up, so the children fit in the given number of rows: 7 children in 3 rows
            // give (7 + 2) / 3 = 3 columns.
            return std::max(1, (n + constraintCount_ - 1) / constraintCount_);
        case Constraint::Flexible:
            break;
    }
    const float step = cellSize_.x + spacing_.x;
    // Cells that do not advance would make the division below meaningless, so all children go in
    // one row.
    if (step <= 0) return std::max(1, n);
    // A row of n cells has only n - 1 gaps, so one spacing is added to the width before dividing:
    // 320 wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The 1e-3 keeps an exact fit
    // from losing a column to rounding.
    return std::max(1, static_cast<int>(std::floor((availableWidth + spacing_.x + 1e-3f) / step)));
}

Vector2 LayoutGroup::PreferredSize() const {
    const auto children = LayoutChildren();
    Vector2 content;
    if (kind_ == Kind::Grid) {
        if (!children.empty()) {
            const Rect rect = RectTransform::Of(GetGameObject())->GetRect();
            // Capped at the child count, so that a single part-filled row is measured by what it
            // holds: 2 children under 5 fixed columns make a block 2 columns wide.
            const int cols =
                std::min<int>(Columns(children.size(), rect.width - padding_.left - padding_.right),
                              static_cast<int>(children.size()));
            const int rows = (static_cast<int>(children.size()) + cols - 1) / cols;
            content = {cols * cellSize_.x + (cols - 1) * spacing_.x,
                       rows * cellSize_.y + (rows - 1) * spacing_.y};
        }
    } else {
        const bool row = kind_ == Kind::Horizontal;
        for (size_t i = 0; i < children.size(); ++i) {
            const Vector2 s = ChildSize(*children[i]);
            const float gap = i > 0 ? (row ? spacing_.x : spacing_.y) : 0.0f;
            if (row) {
                content = {content.x + gap + s.x, std::max(content.y, s.y)};
            } else {
                content = {std::max(content.x, s.x), content.y + gap + s.y};
            }
        }
    }
    return {content.x + padding_.left + padding_.right, content.y + padding_.top + padding_.bottom};
}

void LayoutGroup::Rebuild() {
    RectTransform* self = RectTransform::Of(GetGameObject());
    if (!self) return;
    const auto children = LayoutChildren();
    if (children.empty()) return;
    const Rect rect = self->GetRect();
    const float availW = rect.width - padding_.left - padding_.right;
    const float availH = rect.height - padding_.top - padding_.bottom;
    const float fx = HorizontalFraction(alignment_);
    const float fy = VerticalFraction(alignment_);
    // The padding comes off again because the bare block is aligned within the area inside the
    // padding.
    const Vector2 block =
        PreferredSize() - Vector2{padding_.left + padding_.right, padding_.top + padding_.bottom};
    // With 300 available, a block of 200 and a fraction of 0.5, the block starts 50 past the left
    // padding. A block larger than the area gets a negative shift and overflows on both sides at
    // that fraction.
    const float startX = padding_.left + (availW - block.x) * fx;
    const float startY = padding_.top + (availH - block.y) * fy;

    if (kind_ == Kind::Grid) {
        const int cols = Columns(children.size(), availW);
        for (size_t i = 0; i < children.size(); ++i) {
            const int c = static_cast<int>(i) % cols;
            const int r = static_cast<int>(i) / cols;
            children[i]->SetInsetAndSizeFromParentEdge(Edge::Left, startX + c * (cellSize_.x + spacing_.x),
                                                       cellSize_.x);
            children[i]->SetInsetAndSizeFromParentEdge(Edge::Top, startY + r * (cellSize_.y + spacing_.y),
                                                       cellSize_.y);
        }
        return;
    }
    float along = kind_ == Kind::Horizontal ? startX : startY;
    for (RectTransform* child : children) {
        const Vector2 s = ChildSize(*child);
        if (kind_ == Kind::Horizontal) {
            child->SetInsetAndSizeFromParentEdge(Edge::Left, along, s.x);
            // Across the row each child is aligned by its own height, not by the block's, so
            // children of different heights can be centred individually.
            child->SetInsetAndSizeFromParentEdge(Edge::Top, padding_.top + (availH - s.y) * fy, s.y);
            along += s.x + spacing_.x;
        } else {
            child->SetInsetAndSizeFromParentEdge(Edge::Top, along, s.y);
            child->SetInsetAndSizeFromParentEdge(Edge::Left, padding_.left + (availW - s.x) * fx, s.x);
            along += s.y + spacing_.y;
        }
    }
}

}  // namespace engine
