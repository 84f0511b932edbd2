/*
 * Fades a window's canvas group; both steps go through FadeTo, which holds the running tween in
 * fade_.
 */
#include "src/shell/windows/FadingWindow.h"

#include "engine/anim/Ease.h"
#include "engine/anim/WaitForTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace game {

engine::Routine FadingWindow::EnterAnimatoion() {
    if (engine::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(0);
    co_await FadeTo(1, FadeSeconds());
}

engine::Routine FadingWindow::ExitAnimatoion() { co_await FadeTo(0, ExitFadeSeconds()); }

engine::Routine FadingWindow::FadeTo(float alpha, float seconds) {
    engine::CanvasGroup* group = GetCanvasGroup();
    if (!group) co_return;
    // Killed without completing, so the alpha stays where it stands and the new fade starts from
    // there.
    if (fade_.IsActive()) fade_.Kill(false);
    fade_ = engine::UiTweens::Fade(*group, alpha, seconds).SetEase(engine::Ease::Linear);
    co_await engine::WaitForTween(fade_);
}

}  // namespace game
