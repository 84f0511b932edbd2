/*
 * Starts each fade with the seconds for its own direction. The panel variant finds its panel on
 * waking, sets a scale tween going beside the fade-in and returns just the fade to be awaited.
 */
#include "src/shell/windows/FadeInOutWindow.h"

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::Routine FadeInOutWindow::EnterAnimatoion() { return FadeWindow(1, enterSeconds_, 0.0f); }

engine::Routine FadeInOutWindow::ExitAnimatoion() { return FadeWindow(0, exitSeconds_); }

void PanelPopWindow::Awake() {
    FadeInOutWindow::Awake();
    panel_ = Part<engine::RectTransform>(*GetGameObject(), "Bg");
}

engine::Routine PanelPopWindow::EnterAnimatoion() {
    if (engine::RectTransform* panel = panel_.Get()) {
        engine::Transform& scaled = panel->GetGameObject()->GetTransform();
        // Set before the tween is made, so the pop starts from nothing.
        scaled.SetLocalScale({0, 0, 0});
        engine::Tweens::LocalScale(scaled, 1.0f, FadeSeconds()).SetEase(engine::Ease::OutBack);
    }
    return FadeInOutWindow::EnterAnimatoion();
}

}  // namespace game
