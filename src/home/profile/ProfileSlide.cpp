/*
 * Slides a window's body sideways and fades the window as it enters or leaves, in two awaitable
 * routines. ProfileSlideWindow finds the body once in Awake and measures the width anew for both
 * motions.
 */
#include "src/home/profile/ProfileSlide.h"

#include "engine/anim/WaitForTween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game {

namespace {

constexpr float kDesignWidth = 1080;

}  // namespace

float ProfileSlide::ScreenWidth(const engine::GameObject& window) {
    const auto* rect = window.GetComponent<engine::RectTransform>();
    // A missing rect or one without a size yet gives 0, which would leave the body no distance to
    // travel, so 1080 stands in.
    const float width = rect ? rect->GetRect().width : 0;
    return width > 0 ? width : kDesignWidth;
}

engine::Routine ProfileSlide::In(engine::CanvasGroup* group, engine::RectTransform* bg, float width) {
    if (group) {
        group->SetAlpha(0);
        fade_ = engine::UiTweens::Fade(*group, 1, kSlideInSeconds).SetEase(engine::Ease::OutSine);
    }
    // With no body the routine ends here without awaiting the fade.
    if (!bg) co_return;
    bg->SetAnchoredPosition({-width, bg->AnchoredPosition().y});
    slide_ = engine::UiTweens::AnchorPos(*bg, {0, bg->AnchoredPosition().y}, kSlideInSeconds)
                 .SetEase(engine::Ease::OutSine);
    // Slide and fade start together and last equally long, so this wait covers both.
    co_await engine::WaitForTween(slide_);
}

engine::Routine ProfileSlide::Out(engine::CanvasGroup* group, engine::RectTransform* bg, float width) {
    if (bg)
        slide_ = engine::UiTweens::AnchorPos(*bg, {width, bg->AnchoredPosition().y}, kSlideOutSeconds)
                     .SetEase(engine::Ease::InSine);
    co_await engine::WaitSeconds(kFadeOutDelay);
    if (!group) co_return;
    fade_ = engine::UiTweens::Fade(*group, 0, kFadeOutSeconds).SetEase(engine::Ease::Linear);
    // The fade ends at about 0.04 + 0.2 = 0.24 s, before the 0.3 s slide; the routine ends with
    // it, the window being transparent by then.
    co_await engine::WaitForTween(fade_);
}

void ProfileSlideWindow::Awake() {
    GatedWindow::Awake();
    bg_ = Part<engine::RectTransform>(*GetGameObject(), "Bg");
}

engine::Routine ProfileSlideWindow::EnterAnimatoion() {
    return slide_.In(GetCanvasGroup(), bg_.Get(), ProfileSlide::ScreenWidth(*GetGameObject()));
}

engine::Routine ProfileSlideWindow::ExitAnimatoion() {
    return slide_.Out(GetCanvasGroup(), bg_.Get(), ProfileSlide::ScreenWidth(*GetGameObject()));
}

}  // namespace game
