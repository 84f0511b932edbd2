#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Places its direct children in a row, a column or a grid inside its own rectangle, minus the padding, with
// `spacing` between them, the whole block aligned by `childAlignment`. Children inactive in the hierarchy,
// without a RectTransform, or whose LayoutElement ignores layout are left alone. Each child keeps its own
// size (or its LayoutElement's preferred size); grid cells all take `cellSize`. A child is placed by
// anchoring it to the group's top-left edges. The layout is applied every frame after LateUpdate
// (Canvas::ForceUpdateCanvases) and at once by Rebuild. Main thread only.
class LayoutGroup final : public Component {
public:
    static constexpr ComponentKind kComponentKind = ComponentKind::LayoutGroup;

    enum class Kind { Horizontal, Vertical, Grid };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    void Awake() override;

    Kind GetKind() const { return kind_; }
    void SetKind(Kind kind) {
        kind_ = kind;
        Changed();
    }
    Padding GetPadding() const { return padding_; }
    void SetPadding(Padding p) {
        padding_ = p;
        Changed();
    }
    // x between columns, y between rows; a row uses x, a column y.
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(float s) {
        spacing_ = {s, s};
        Changed();
    }
    void SetSpacing(Vector2 s) {
        spacing_ = s;
        Changed();
    }
    TextAnchor ChildAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor a) {
        alignment_ = a;
        Changed();
    }
    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) {
        cellSize_ = size;
        Changed();
    }
    Constraint GetConstraint() const { return constraint_; }
    int ConstraintCount() const { return constraintCount_; }
    void SetConstraint(Constraint c, int count = 1);  // count at least 1

    void Rebuild();
    std::vector<RectTransform*> LayoutChildren() const;
    // The size that holds every laid-out child with the padding and spacing.
    Vector2 PreferredSize() const;

private:
    // Marks the group for the next layout.
    void Changed();
    Vector2 ChildSize(RectTransform& child) const;
    int Columns(size_t count, float availableWidth) const;

    Kind kind_ = Kind::Vertical;
    Padding padding_;
    Vector2 spacing_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    Vector2 cellSize_{100, 100};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 1;
};

}  // namespace engine
