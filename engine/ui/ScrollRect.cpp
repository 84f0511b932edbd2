/*
 * Turns drags and leftover velocity into changes of the content's anchored position. Measure puts
 * viewport and content into one Frame in canvas units, ClampOffset finds the correction that
 * closes a gap at an edge, and unitsPerCanvas converts it to anchored units. OnDrag moves the
 * content between frames; LateUpdate then samples velocity from that movement or, with no drag
 * running, coasts, springs back or stops at the edge. It ends by storing the position and
 * rectangles that the next call compares against.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far a drag past the edge shows: less and less the further it goes, never more than the view size.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // Keeps the sign of the stretch. With a view of 200, a stretch of 100 gives 1 - 1 / 1.275 =
    // 0.216, so about 43 units show.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretch);
}

}  // namespace

void ScrollRect::Awake() { RectTransform::Ensure(*GetGameObject()); }

void ScrollRect::OnDisable() {
    // With the flag cleared, later OnDrag and OnEndDrag calls return early, so dragEnded does not
    // fire for a drag cut off by disabling.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::SetContent(RectTransform* content) { content_ = Handle<RectTransform>(content); }

void ScrollRect::SetViewport(RectTransform* viewport) { viewport_ = Handle<RectTransform>(viewport); }

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return RectTransform::Of(GetGameObject());
}

Vector2 ScrollRect::ContentSize() const {
    const RectTransform* c = content_.Get();
    return c ? c->Size() : Vector2{};
}

Vector2 ScrollRect::ViewportSize() const {
    const RectTransform* v = Viewport();
    return v ? v->Size() : Vector2{};
}

ScrollRect::Frame ScrollRect::Measure() const {
    Frame f;
    const RectTransform* view = Viewport();
    const RectTransform* content = content_.Get();
    if (!view || !content) return f;
    f.view = view->GetWorldRect();
    Rect c = content->GetWorldRect();
    const Vector2 pivot = content->Pivot();
    // Content 60 wide in a view of 100 with pivot 0.5 counts as 100 wide, starting 20 further
    // left. ClampOffset relies on the content being at least as large as the view.
    if (c.width < f.view.width) {
        c.x -= (f.view.width - c.width) * pivot.x;
        c.width = f.view.width;
    }
    if (c.height < f.view.height) {
        c.y -= (f.view.height - c.height) * pivot.y;
        c.height = f.view.height;
    }
    f.content = c;
    if (const RectTransform* parent = content->ParentRect()) {
        const Vector2 s = parent->GetPlacement().scale;
        // A parent scale of 2 gives 0.5 anchored units per canvas unit. A zero scale gives 0,
        // which callers test before dividing.
        f.unitsPerCanvas = {s.x != 0 ? 1 / s.x : 0.0f, s.y != 0 ? 1 / s.y : 0.0f};
    }
    return f;
}

Vector2 ScrollRect::ClampOffset(const Frame& f, Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    const Vector2 min = f.content.Min() + delta;
    const Vector2 max = f.content.Max() + delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal_ : vertical_)) continue;
        const float minOffset = At(f.view.Min(), axis) - At(min, axis);
        const float maxOffset = At(f.view.Max(), axis) - At(max, axis);
        // Content at least as large as the view cannot leave a gap at both ends, so one correction
        // is enough. A view of 0 to 100 and moved content of 10 to 210 give minOffset -10, which
        // pulls the content back. The 0.001 keeps rounding noise from counting as a gap.
        if (minOffset < -0.001f) {
            At(offset, axis) = minOffset;
        } else if (maxOffset > 0.001f) {
            At(offset, axis) = maxOffset;
        }
    }
    return offset;
}

Vector2 ScrollRect::NormalizedPosition() const {
    const Frame f = Measure();
    Vector2 p;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = At(f.content.Size(), axis) - At(f.view.Size(), axis);
        const float fromMin = At(f.view.Min(), axis) - At(f.content.Min(), axis);
        // A view of 0 to 100 over content of -50 to 150 gives 50 / 100 = 0.5. With almost nothing
        // hidden, the division is skipped.
        At(p, axis) = hidden > 0.001f ? fromMin / hidden : (fromMin > 0.001f ? 1.0f : 0.0f);
    }
    return p;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPosition(0, p.x);
    SetNormalizedPosition(1, p.y);
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    RectTransform* content = content_.Get();
    if (!content || std::isnan(value)) return;
    const Frame f = Measure();
    const float hidden = At(f.content.Size(), axis) - At(f.view.Size(), axis);
    // At value 0.5 with 100 hidden, the content's min edge must lie 50 below the view's. The value
    // is not clamped, so one outside 0 to 1 asks for a place past an edge.
    const float move = At(f.view.Min(), axis) - value * hidden - At(f.content.Min(), axis);
    Vector2 anchored = content->AnchoredPosition();
    At(anchored, axis) += move * At(f.unitsPerCanvas, axis);
    content->SetAnchoredPosition(anchored);
    At(velocity_, axis) = 0;
}

void ScrollRect::MoveContentTo(Vector2 anchored) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Vector2 now = content->AnchoredPosition();
    if (!horizontal_) anchored.x = now.x;
    if (!vertical_) anchored.y = now.y;
    if (anchored != now) content->SetAnchoredPosition(anchored);
}

Vector2 ScrollRect::ScreenToCanvas(Vector2 screen) const {
    const Canvas* canvas = Canvas::RootOf(*GetGameObject());
    return canvas ? screen / canvas->ScaleFactor() : screen;
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content_) return;
    // From the press point, so the content follows the finger from where it touched down.
    dragStartCursor_ = ScreenToCanvas(e.pressPosition);
    dragStartContent_ = content_->AnchoredPosition();
    dragging_ = true;
    dragBegan_.Invoke(e);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* content = content_.Get();
    if (!dragging_ || !content) return;
    const Frame f = Measure();
    const Vector2 cursor = ScreenToCanvas(e.position) - dragStartCursor_;
    // Built from the drag's start, not from the last position, so edge corrections made for
    // earlier events do not add up.
    Vector2 position =
        dragStartContent_ + Vector2{cursor.x * f.unitsPerCanvas.x, cursor.y * f.unitsPerCanvas.y};
    const Vector2 now = content->AnchoredPosition();
    Vector2 moveCanvas;
    for (int axis = 0; axis < 2; ++axis) {
        const float upc = At(f.unitsPerCanvas, axis);
        // The frame was measured with the content where it is now, so ClampOffset needs the move
        // from there, in canvas units.
        At(moveCanvas, axis) = upc != 0 ? (At(position, axis) - At(now, axis)) / upc : 0.0f;
    }
    const Vector2 offset = ClampOffset(f, moveCanvas);
    for (int axis = 0; axis < 2; ++axis) {
        float corrected = At(offset, axis);
        if (movementType_ == MovementType::Elastic && corrected != 0) {
            // An offset of -100 in a view of 200 becomes about -57, leaving the content 43 past
            // the edge.
            corrected -= RubberDelta(corrected, At(f.view.Size(), axis));
        }
        At(position, axis) += corrected * At(f.unitsPerCanvas, axis);
    }
    MoveContentTo(position);
    dragged_.Invoke(e);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    dragEnded_.Invoke(e);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    const float dt = Time::UnscaledDeltaTime();
    if (dt > 0 && !dragging_) {
        const Frame f = Measure();
        const Vector2 offset = ClampOffset(f, {});
        // An offset alone is enough to enter, so content that was resized while at rest is still
        // brought back to the edge.
        if (offset != Vector2::zero() || velocity_ != Vector2::zero()) {
            Vector2 position = content->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                float& v = At(velocity_, axis);
                const float upc = At(f.unitsPerCanvas, axis);
                if (movementType_ == MovementType::Elastic && At(offset, axis) != 0) {
                    float& p = At(position, axis);
                    // The target is the edge itself, and SmoothDamp updates v in place, so the
                    // speed at release carries into the spring.
                    p = Mathf::SmoothDamp(p, p + At(offset, axis) * upc, v, elasticity_,
                                          std::numeric_limits<float>::infinity(), dt);
                    if (std::fabs(v) < 1) v = 0;
                } else if (inertia_) {
                    // At rate 0.135, a speed of 1000 is about 367 after half a second, whatever
                    // the frame rate. Decay alone would not reach zero, hence the cut-off below 1.
                    v *= std::pow(decelerationRate_, dt);
                    if (std::fabs(v) < 1) v = 0;
                    At(position, axis) += v * dt;
                } else {
                    v = 0;
                }
            }
            if (movementType_ == MovementType::Clamped) {
                const Vector2 now = content->AnchoredPosition();
                Vector2 moveCanvas;
                for (int axis = 0; axis < 2; ++axis) {
                    const float upc = At(f.unitsPerCanvas, axis);
                    At(moveCanvas, axis) = upc != 0 ? (At(position, axis) - At(now, axis)) / upc : 0.0f;
                }
                // The coasting step may have overshot, so the clamp is run again on the position
                // about to be applied.
                const Vector2 back = ClampOffset(f, moveCanvas);
                for (int axis = 0; axis < 2; ++axis) {
                    if (At(back, axis) == 0) continue;
                    At(position, axis) += At(back, axis) * At(f.unitsPerCanvas, axis);
                    At(velocity_, axis) = 0;  // stopped by the edge
                }
            }
            MoveContentTo(position);
        }
    }
    if (dragging_ && inertia_ && dt > 0 && havePrevious_) {
        // prevPosition_ still holds the last frame's position here. The blend smooths jitter: a
        // frame of 0.02 s takes a fifth of the new sample, and a finger held still lets the
        // velocity fade before release.
        const Vector2 measured = (content->AnchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, measured, dt * 10);
    }
    // Measured again because the content may have moved since the frame above.
    const Frame f = Measure();
    const Vector2 position = content->AnchoredPosition();
    const bool changed = position != prevPosition_ || f.view != prevView_ || f.content != prevContent_;
    const bool first = !havePrevious_;
    havePrevious_ = true;
    prevPosition_ = position;
    prevView_ = f.view;
    prevContent_ = f.content;
    // The first pass has nothing to compare with, so it only records.
    if (changed && !first) onValueChanged_.Invoke(NormalizedPosition());
}

}  // namespace engine
