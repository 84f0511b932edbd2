#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/core/Rect.h"
#include "engine/ui/Signal.h"

namespace engine {

class RectTransform;

// A scroll view: a content rectangle moved inside a viewport (this object's rectangle unless one is set) by
// drags, on the enabled axes.
//
// Normalised position: 0 when the content's left (bottom) edge is at the viewport's left (bottom) edge, 1
// when its right (top) edge is at the viewport's right (top); a content no larger than the viewport on an
// axis sits by its pivot. Velocity is in content units (the content's anchored-position units) per second,
// measured while dragging; after release, with inertia, the content keeps moving and the velocity is
// multiplied by decelerationRate each second (applied per frame as rate^dt; below 1 unit/s it stops). Clamped
// movement never lets the content leave the viewport uncovered; elastic movement lets it stretch past the
// edge while dragging and springs back; unrestricted does neither. onValueChanged reports the normalised
// position once in each frame (after LateUpdate) in which the content or the viewport moved or changed size.
// Runs on unscaled time. Main thread only.
class ScrollRect : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content);
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType t) { movementType_ = t; }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds > 0 ? seconds : 0.01f; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = Mathf::Clamp01(rate); }

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition(0, x); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition(1, y); }
    Vector2 ContentSize() const;   // the content's own size, canvas units
    Vector2 ViewportSize() const;  // the viewport's own size, canvas units

    Signal<Vector2>& OnValueChanged() { return onValueChanged_; }
    Signal<const PointerEventData&>& DragBegan() { return dragBegan_; }
    Signal<const PointerEventData&>& Dragged() { return dragged_; }
    Signal<const PointerEventData&>& DragEnded() { return dragEnded_; }

    unsigned HandledPointerEvents() const override { return kDrag; }
    // A derived view that adds to these calls them first.
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    struct Frame {
        Rect view;                     // canvas units
        Rect content;                  // canvas units, grown to the viewport's size by the pivot when smaller
        Vector2 unitsPerCanvas{1, 1};  // content units per canvas unit
    };
    Frame Measure() const;
    // Canvas-unit move that keeps the content covering the viewport after it moves by `delta` (canvas units).
    Vector2 ClampOffset(const Frame& f, Vector2 delta) const;
    void SetNormalizedPosition(int axis, float value);
    void MoveContentTo(Vector2 anchored);
    Vector2 ScreenToCanvas(Vector2 screen) const;

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Clamped;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 dragStartCursor_;   // canvas units
    Vector2 dragStartContent_;  // anchored position
    bool havePrevious_ = false;
    Vector2 prevPosition_;
    Rect prevView_;
    Rect prevContent_;

    Signal<Vector2> onValueChanged_;
    Signal<const PointerEventData&> dragBegan_;
    Signal<const PointerEventData&> dragged_;
    Signal<const PointerEventData&> dragEnded_;
};

}  // namespace engine
