#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace engine {

class GameObject;

// The layout rectangle of a UI object, relative to the nearest ancestor that has one (a root one is laid out
// in its canvas, or in the 1080 x 1920 design canvas when it has none).
//
// Units are canvas units (design pixels). Anchors and pivot are fractions of the parent's rectangle and of
// this one. The anchored position places the pivot relative to the anchors' reference point; the size delta
// is what the size adds to the distance between the anchors.
//
// The object's Transform is kept in step: its local position is this rectangle's pivot relative to the
// parent's pivot, written whenever the rectangle is computed (and once a frame for every active UI object),
// and a move of the Transform made since then (a tween, SetParent keeping the world pose) is taken into the
// anchored position. The Transform's local scale scales the rectangle about its pivot; rotation is not part
// of the layout. Main thread only.
class RectTransform final : public Component {
public:
    static constexpr ComponentKind kComponentKind = ComponentKind::RectTransform;

    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    // Where a rectangle lies on its canvas: canvas point = origin + scale * local point, local points being
    // relative to the pivot.
    struct Placement {
        Vector2 origin;
        Vector2 scale{1, 1};
        Rect rect;  // local

        Vector2 ToCanvas(Vector2 local) const {
            return {origin.x + scale.x * local.x, origin.y + scale.y * local.y};
        }
        Vector2 ToLocal(Vector2 canvas) const;  // a zero scale maps everything to the pivot
        Rect World() const;                     // a negative scale flips the corners, not the rectangle
    };

    RectTransform();

    // A new object with a RectTransform, last child of `parent` (a root when null).
    static RectTransform* CreateUiObject(std::string name, GameObject* parent = nullptr);
    static RectTransform* Of(const GameObject* object);  // null for none
    static RectTransform* Ensure(GameObject& object);    // adds one when missing

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v) {
        anchorMin_ = v;
        Changed();
    }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v) {
        anchorMax_ = v;
        Changed();
    }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
        Changed();
    }
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 v) {
        pivot_ = v;
        Changed();
    }
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) {
        sizeDelta_ = v;
        Changed();
    }
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);

    // Anchors over the whole parent and both offsets zero: the same rectangle as the parent.
    void Stretch();
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors both to `edge` on that axis, the near side `inset` from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Local rectangle, relative to the pivot.
    Rect GetRect() const { return GetPlacement().rect; }
    Vector2 Size() const { return GetRect().Size(); }
    // On the canvas (canvas units, origin at its lower-left corner), through the parents' rectangles.
    Rect GetWorldRect() const { return GetPlacement().World(); }
    // In screen pixels, through the canvas scaler.
    Rect GetScreenRect() const;
    Placement GetPlacement() const;
    // This rectangle inside a parent placed at `parent`; a walk down the tree uses it to stay linear.
    Placement PlaceIn(const Placement& parent) const;

    // The local rectangle the canvas layout last placed (ForceUpdateCanvases), and whether it differs from
    // `now`, which becomes the one kept: a change makes the layout place the children again.
    bool TakeLaidRect(const Rect& now) const;

    RectTransform* ParentRect() const;  // the nearest ancestor's, or null

    // Drawn on purpose over another part (a badge, a red dot, a count on an icon): its parent, or the sibling
    // named by Decorates(); the layout check lets it and what is in it overlap that part and what is in that.
    bool Decoration() const { return decoration_; }
    const std::string& Decorates() const { return decorates_; }  // empty: the parent
    void SetDecoration(bool on, std::string sibling = {}) {
        decoration_ = on;
        decorates_ = on ? std::move(sibling) : std::string();
    }

private:
    // Marks this object for the next layout.
    void Changed();
    bool SyncsTransform() const;
    void AbsorbTransformMove() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    bool decoration_ = false;
    std::string decorates_;
    // The Transform's local position as last written here; a difference is a move made elsewhere.
    mutable Vector2 writtenLocal_;
    mutable Rect laidRect_;
    mutable bool laidOut_ = false;
};

}  // namespace engine
