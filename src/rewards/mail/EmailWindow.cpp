/*
 * Scales the mail window in on entry and funnels the button and the back key into one close per
 * showing. The click is only noted at first; its callback waits until the exit is over.
 */
#include "src/rewards/mail/EmailWindow.h"

#include <utility>

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void EmailWindow::Awake() {
    BaseWindow::Awake();
    bg_ = Part<engine::RectTransform>(*GetGameObject(), "Bg");
    BindButton("btnClose", [this] { OnClick(); });
}

void EmailWindow::OnEnter() {
    clicked_ = false;
    FadeInOutWindow::OnEnter();
}

engine::Routine EmailWindow::EnterAnimatoion() {
    if (engine::RectTransform* bg = bg_.Get()) {
        bg->GetGameObject()->GetTransform().SetLocalScale({0, 0, 1});
        // Started before the co_await below, so the scale runs alongside the base entrance, not
        // after it.
        engine::Tweens::LocalScale(bg->GetGameObject()->GetTransform(), 1.0f, kEnterSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetTarget(this);
    }
    co_await FadeInOutWindow::EnterAnimatoion();
}

void EmailWindow::OnBack() {
    if (Interactable()) OnClick();
}

void EmailWindow::OnClick() {
    if (clicked_) return;
    clicked_ = true;
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

void EmailWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    if (!clicked_) return;
    // Emptied before the call, so a callback that sets a new `OnClickButton` does not lose it.
    if (auto action = std::exchange(OnClickButton, nullptr)) action();
}

}  // namespace game
