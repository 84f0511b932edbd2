#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class RectTransform;

// A value between min and max, set by code or by pressing and dragging along the slider's rectangle (left to
// right, or bottom to top when vertical). onValueChanged fires once per real change. With whole numbers the
// value is rounded. The fill rectangle, when set, is stretched from the start to the value. Main thread only.
class Slider : public Selectable {
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    // A range whose max is below its min is refused with a log line.
    bool SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    bool IsVertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }

    float Value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * Mathf::Clamp01(t)); }
    Signal<float>& OnValueChanged() { return onValueChanged_; }

    void SetFillRect(RectTransform* fill);

    unsigned HandledPointerEvents() const override { return kDown | kUp | kDrag; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData&) override {}
    void OnDrag(const PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 screen);
    void ShowFill();

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    bool vertical_ = false;
    Handle<RectTransform> fill_;
    Signal<float> onValueChanged_;
};

}  // namespace engine
