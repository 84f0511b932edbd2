/*
 * Builds one endless sequence of two alpha tweens on the label found in Awake, and holds its
 * handle until the component is destroyed.
 */
#include "src/shell/widgets/text/TextFade.h"

#include <functional>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

constexpr float kLowAlpha = 0.3f;
constexpr float kHalfPulse = 0.8f;

// Not targeted at the label: a targeted tween would die for good the first time the label is hidden.
engine::TweenHandle AlphaTo(const engine::Handle<engine::Text>& label, float alpha) {
    // Both lambdas hold their own copy of the handle and check it on each call, so a label that is
    // gone reads as alpha 1 and is not written.
    std::function<float()> get = [label] { return label ? label->GetColor().a : 1.0f; };
    std::function<void(const float&)> set = [label](const float& a) {
        if (label) label->SetAlpha(a);
    };
    return engine::Tweens::To<float>(get, set, alpha, kHalfPulse).SetEase(engine::Ease::Linear);
}

}  // namespace

void TextFade::Awake() {
    txt_ = GetGameObject()->GetComponent<engine::Text>();
    if (!txt_)
        engine::Log::Error("TextFade on " + GetGameObject()->Name() + " needs a Text on the same object");
}

void TextFade::Start() {
    if (!txt_) return;
    seq_ = engine::Tweens::Sequence();
    seq_.Append(AlphaTo(txt_, kLowAlpha)).Append(AlphaTo(txt_, 1.0f));
    seq_.SetLoops(-1);
}

// The sequence has no target and loops without end, so this kill is what stops it.
void TextFade::OnDestroy() { seq_.Kill(); }

}  // namespace game
