/*
 * Funnels code and pointer input into Set, which clamps, optionally rounds, and then stores and
 * notifies only if the result differs from the current value. Pointer positions become a 0 to 1
 * fraction of the slider's screen rectangle first.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Slider::SetRange(float min, float max) {
    // Written as a negation so that a NaN bound is refused too.
    if (!(max >= min)) {
        Log::Warning("Slider '" + Name() + "': range refused; max must not be below min");
        return false;
    }
    min_ = min;
    max_ = max;
    // Fits the value to the new range: 8 becomes 5 under 0 to 5, and listeners hear of it.
    Set(value_, true);
    return true;
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;
    v = Mathf::Clamp(v, min_, max_);
    if (wholeNumbers_) v = Mathf::Round(v);
    if (v == value_) return;
    value_ = v;
    ShowFill();
    if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = Handle<RectTransform>(fill);
    ShowFill();
}

void Slider::ShowFill() {
    RectTransform* fill = fill_.Get();
    if (!fill) return;
    const float t = NormalizedValue();
    // A value of 4 in 0 to 10 puts the far anchor at 0.4 along the slider's axis.
    fill->SetAnchors(Vector2::zero(), vertical_ ? Vector2{1, t} : Vector2{t, 1});
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vector2 screen) {
    const RectTransform* rt = RectTransform::Of(GetGameObject());
    if (!rt) return;
    const Rect r = rt->GetScreenRect();
    // On a rectangle starting at 100 and 200 wide, a press at 150 gives 0.25. A drag beyond the
    // ends is clamped by SetNormalizedValue.
    const float t = vertical_ ? (r.height > 0 ? (screen.y - r.y) / r.height : 0.0f)
                              : (r.width > 0 ? (screen.x - r.x) / r.width : 0.0f);
    SetNormalizedValue(t);
}

}  // namespace engine
