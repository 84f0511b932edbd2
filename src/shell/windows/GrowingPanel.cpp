/*
 * Plays a window's opening and closing as routines over the parts that Bind found. Open first puts
 * the content, the panel and the window in their shut state, so that nothing shows at full size
 * before the tweens run. The parts are held by handles and fetched when their step comes, since
 * one may go during an earlier await.
 */
#include "src/shell/windows/GrowingPanel.h"

#include "engine/anim/Ease.h"
#include "engine/anim/WaitForTween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

namespace {

engine::TweenHandle Fade(engine::CanvasGroup& group, float alpha, BaseWindow& owner) {
    return engine::UiTweens::Fade(group, alpha, GrowingPanel::kFadeSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(&owner);
}

}  // namespace

void GrowingPanel::Bind(engine::GameObject& root, const char* content) {
    panel_ = TemplatePart<engine::RectTransform>(root, "Bg");
    content_ = TemplatePart<engine::CanvasGroup>(root, content);
}

engine::Routine GrowingPanel::Open(BaseWindow& window) {
    if (engine::CanvasGroup* content = content_.Get()) content->SetAlpha(0);
    engine::RectTransform* panel = panel_.Get();
    if (panel) panel->SetSizeDelta(shut_);
    if (engine::CanvasGroup* group = window.GetCanvasGroup()) {
        group->SetAlpha(0);
        // Not awaited: it runs beside the growth and, at 0.1 s against 0.2 s, ends before the
        // panel is fully open.
        Fade(*group, 1, window);
    }
    if (panel) {
        co_await engine::WaitForTween(engine::UiTweens::SizeDelta(*panel, open_, kGrowSeconds)
                                          .SetEase(engine::Ease::InOutSine)
                                          .SetTarget(&window));
    }
    // Without a panel there is no growth to wait for, so this fade runs together with the window's
    // own.
    if (engine::CanvasGroup* content = content_.Get())
        co_await engine::WaitForTween(Fade(*content, 1, window));
}

engine::Routine GrowingPanel::Shut(BaseWindow& window) {
    if (engine::CanvasGroup* content = content_.Get())
        co_await engine::WaitForTween(Fade(*content, 0, window));
    if (engine::RectTransform* panel = panel_.Get()) {
        co_await engine::WaitForTween(engine::UiTweens::SizeDelta(*panel, shut_, kGrowSeconds)
                                          .SetEase(engine::Ease::InSine)
                                          .SetTarget(&window));
    }
    if (engine::CanvasGroup* group = window.GetCanvasGroup())
        co_await engine::WaitForTween(Fade(*group, 0, window));
}

}  // namespace game
