/*
 * Computes UI rectangles on demand from anchors, pivot, size delta and anchored position.
 * GetPlacement climbs to the topmost rectangle, places that in its canvas or the design area, and
 * PlaceIn then works back down one parent at a time. Placing also writes the pivot to the
 * Transform and remembers it in writtenLocal_, which AbsorbTransformMove compares with the
 * Transform to fold outside moves into the anchored position. Code that reads or replaces that
 * position has to absorb first, or a pending move is missed or added later.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

Vector2 RectTransform::Placement::ToLocal(Vector2 canvas) const {
    return {scale.x != 0 ? (canvas.x - origin.x) / scale.x : 0.0f,
            scale.y != 0 ? (canvas.y - origin.y) / scale.y : 0.0f};
}

Rect RectTransform::Placement::World() const {
    const Vector2 a = ToCanvas(rect.Min());
    const Vector2 b = ToCanvas(rect.Max());
    return Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

RectTransform::RectTransform() = default;

RectTransform* RectTransform::CreateUiObject(std::string name, GameObject* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(const GameObject* object) {
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::Ensure(GameObject& object) {
    if (RectTransform* rt = object.GetComponent<RectTransform>()) return rt;
    return object.AddComponent<RectTransform>();
}

Vector2 RectTransform::AnchoredPosition() const {
    AbsorbTransformMove();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    AbsorbTransformMove();
    anchoredPosition_ = v;
    Changed();
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(sizeDelta_, pivot_); }

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner and leaves the upper-right one in place: with pivot 0.5, an
    // offset of 10 takes 10 off the size and shifts the pivot by 5. Reading OffsetMin also absorbs
    // a pending Transform move before the position is adjusted.
    const Vector2 offset = v - OffsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Mul(offset, Vector2::one() - pivot_);
    Changed();
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - OffsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Mul(offset, pivot_);
    Changed();
}

void RectTransform::Stretch() {
    anchorMin_ = Vector2::zero();
    anchorMax_ = Vector2::one();
    SetOffsetMin(Vector2::zero());
    SetOffsetMax(Vector2::zero());
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize =
        parent ? parent->GetRect().Size() : Vector2{Canvas::kDesignWidth, Canvas::kDesignHeight};
    if (axis == Axis::Horizontal) {
        // Solves size = anchor distance + size delta for the delta: in a parent 1000 wide with
        // anchors at 0.25 and 0.75, a size of 600 needs a delta of 100.
        sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    }
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    // A Transform move still pending here would otherwise be added on top of the new position at
    // the next read.
    AbsorbTransformMove();
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    float& aMin = vertical ? anchorMin_.y : anchorMin_.x;
    float& aMax = vertical ? anchorMax_.y : anchorMax_.x;
    float& delta = vertical ? sizeDelta_.y : sizeDelta_.x;
    float& pos = vertical ? anchoredPosition_.y : anchoredPosition_.x;
    const float pivot = vertical ? pivot_.y : pivot_.x;
    aMin = aMax = anchor;
    delta = size;
    // The distance from the edge to the pivot, negative when measured inward from the top or
    // right: inset 10, size 100 and pivot 0.5 give 60 from the left and -60 from the right.
    pos = fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    Changed();
}

Rect RectTransform::GetScreenRect() const {
    const Rect world = GetWorldRect();
    const Canvas* canvas = Canvas::RootOf(*GetGameObject());
    const float f = canvas ? canvas->ScaleFactor() : 1.0f;
    return {world.x * f, world.y * f, world.width * f, world.height * f};
}

RectTransform* RectTransform::ParentRect() const {
    for (GameObject* o = GetGameObject()->Parent(); o; o = o->Parent()) {
        if (RectTransform* rt = o->GetComponent<RectTransform>()) return rt;
    }
    return nullptr;
}

RectTransform::Placement RectTransform::GetPlacement() const {
    // The whole chain of ancestors is computed again at each call, writing their Transforms on the
    // way, so asking for many rectangles one by one costs depth times count.
    if (RectTransform* parent = ParentRect()) return PlaceIn(parent->GetPlacement());
    const Canvas* canvas = GetGameObject()->GetComponent<Canvas>();
    if (canvas && canvas->Enabled()) {
        // A root canvas covers the screen: its lower-left corner is the canvas origin.
        const Vector2 size = canvas->Size();
        Placement p;
        // The canvas size alone decides this rectangle: its own anchors, size delta, anchored
        // position and local scale are not used, and the scale passed to children stays 1.
        p.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
        p.origin = Mul(pivot_, size);
        if (SyncsTransform()) {
            Transform& t = GetTransform();
            t.SetLocalPosition({p.origin.x, p.origin.y, t.LocalPosition().z});
            writtenLocal_ = p.origin;
        }
        return p;
    }
    // Its local rectangle starts at zero, so a root without a canvas gets a local position
    // measured from the lower-left corner of the design area.
    Placement design;
    design.rect = {0, 0, Canvas::kDesignWidth, Canvas::kDesignHeight};
    return PlaceIn(design);
}

RectTransform::Placement RectTransform::PlaceIn(const Placement& parent) const {
    // Has to come before the Transform is written below, which would erase a move not yet taken
    // in.
    AbsorbTransformMove();
    const Vector2 parentMin = parent.rect.Min();
    const Vector2 parentSize = parent.rect.Size();
    // Worked on one axis: a parent 1000 wide with pivot 0.5 starts at -500, so anchors 0 and 1 lie
    // at -500 and 500. A size delta of -100 makes the size 900, and pivot 0.5 with anchored
    // position 20 puts the pivot at 20.
    const Vector2 aMin = parentMin + Mul(anchorMin_, parentSize);
    const Vector2 aMax = parentMin + Mul(anchorMax_, parentSize);
    const Vector2 size = aMax - aMin + sizeDelta_;
    const Vector2 pivotAt = aMin + Mul(aMax - aMin, pivot_) + anchoredPosition_;
    const Vector3 scale = GetTransform().LocalScale();
    Placement p;
    p.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    p.scale = {parent.scale.x * scale.x, parent.scale.y * scale.y};
    // Uses the parent's scale only, so changing this object's own scale leaves its pivot where it
    // is.
    p.origin = parent.ToCanvas(pivotAt);
    if (SyncsTransform()) {
        Transform& t = GetTransform();
        // The layout owns x and y only; z is carried over.
        t.SetLocalPosition({pivotAt.x, pivotAt.y, t.LocalPosition().z});
        writtenLocal_ = pivotAt;
    }
    return p;
}

bool RectTransform::TakeLaidRect(const Rect& now) const {
    // The first call reports a change whatever the rectangle is, as nothing has been kept to
    // compare it with.
    const bool changed = !laidOut_ || !(now == laidRect_);
    laidRect_ = now;
    laidOut_ = true;
    return changed;
}

void RectTransform::Changed() {
    if (GameObject* object = GetGameObject()) object->MarkLayoutDirty();
}

bool RectTransform::SyncsTransform() const {
    // Through a plain object in between, the Transform's local frame is not the parent rectangle's.
    const GameObject* parent = GetGameObject()->Parent();
    return !parent || parent->GetComponent<RectTransform>();
}

void RectTransform::AbsorbTransformMove() const {
    if (!GetGameObject() || !SyncsTransform()) return;
    const Vector3 local = GetTransform().LocalPosition();
    const Vector2 now{local.x, local.y};
    if (now == writtenLocal_) return;
    // Only the difference is added, which is right for any anchors: written at 50 and found at 70,
    // the anchored position grows by 20.
    anchoredPosition_ += now - writtenLocal_;
    // Recorded at once, or the next read would add the same move again.
    writtenLocal_ = now;
}

}  // namespace engine
