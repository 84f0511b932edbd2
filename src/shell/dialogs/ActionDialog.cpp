#include "src/shell/dialogs/ActionDialog.h"

#include <utility>

#include "src/shell/windows/UIManager.h"

namespace game {

ActionDialog::ActionDialog() { _windowLayer = UIWindowLayer::Pop; }

void ActionDialog::Awake() {
    BaseWindow::Awake();
    look_.Bind(*GetGameObject(), GetCanvasGroup());
}

void ActionDialog::OnClick() {
    if (clicked_) return;
    clicked_ = true;
    if (UIManager* manager = UIManager::Instance()) manager->Close(WindowName(), true, false);
}

void ActionDialog::OnEnter() { clicked_ = false; }

engine::Routine ActionDialog::EnterAnimatoion() { return look_.ScaleAndFadeIn(); }

void ActionDialog::OnDidEnter() { SetInteractable(true); }

void ActionDialog::OnResume() { SetInteractable(true); }

// An enter cut short would fight the fade-out.
void ActionDialog::OnExit() { look_.FinishEnter(); }

engine::Routine ActionDialog::ExitAnimatoion() { return look_.FadeOut(); }

void ActionDialog::OnBack() {
    if (Interactable()) OnClick();
}

void ActionDialog::OnDidExit() {
    BaseWindow::OnDidExit();
    if (!clicked_ || !OnClickButton) return;
    // Taken out before it runs: an action that opens this dialog again sets a new action on this same
    // instance, which must survive.
    auto action = std::move(OnClickButton);
    OnClickButton = nullptr;
    action();
}

}  // namespace game
