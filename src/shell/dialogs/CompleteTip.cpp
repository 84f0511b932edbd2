/*
 * Plays a banner's whole life in one routine: grow, hold, shrink, destroy. Awake finds the parts
 * and Start launches Run, which copies the text once, so a text set later is not shown.
 */
#include "src/shell/dialogs/CompleteTip.h"

#include <functional>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

constexpr engine::Vector2 kNarrow{90, 176};
constexpr engine::Vector2 kWide{1020, 176};

// The getter and setter hold a bare pointer, so the rect must outlive the tween.
engine::TweenHandle SizeTo(engine::RectTransform& rect, engine::Vector2 size, float seconds) {
    engine::RectTransform* r = &rect;
    std::function<engine::Vector2()> get = [r] { return r->SizeDelta(); };
    std::function<void(const engine::Vector2&)> set = [r](const engine::Vector2& v) { r->SetSizeDelta(v); };
    return engine::Tweens::To<engine::Vector2>(rect, get, set, size, seconds);
}

}  // namespace

void CompleteTip::Awake() {
    myTransform_ = engine::RectTransform::Ensure(*GetGameObject());
    engine::GameObject* text = GetGameObject()->FindChild("showTxt");
    showTxt_ = text ? text->GetComponent<engine::Text>() : nullptr;
    if (!showTxt_)
        engine::Log::Error("CompleteTip " + GetGameObject()->Name() + " has no text child \"showTxt\"");
}

void CompleteTip::Start() { StartRoutine(Run()); }

engine::Routine CompleteTip::Run() {
    if (auto* text = showTxt_.Get()) text->SetText(txt_);
    engine::RectTransform* rect = myTransform_.Get();
    if (!rect) co_return;
    rect->SetSizeDelta(kNarrow);
    // The growth runs beside the wait below, not before it: 0.2 s of delay plus 0.2 s of widening
    // end at 0.4 s, which leaves about 3.1 s at full width before the shrink starts at 3.5 s.
    engine::SequenceHandle grow = engine::Tweens::Sequence();
    grow.AppendInterval(0.2f).Append(SizeTo(*rect, kWide, 0.2f).SetEase(engine::Ease::OutBack));
    grow.SetTarget(this);
    co_await engine::WaitSeconds{3.5f};
    engine::GameObject* self = GetGameObject();
    engine::SequenceHandle shrink = engine::Tweens::Sequence();
    // The routine ends once this sequence is started; the callback destroys the object after the
    // 0.2 s shrink, about 3.7 s in.
    shrink.Append(SizeTo(*rect, kNarrow, 0.2f).SetEase(engine::Ease::OutSine)).AppendCallback([self] {
        engine::Destroy(self);
    });
    shrink.SetTarget(this);
}

}  // namespace game
