#include "src/shell/dialogs/DialogWindow.h"

namespace game {

void DialogWindow::Awake() {
    GatedWindow::Awake();
    look_.Bind(*GetGameObject(), GetCanvasGroup());
}

engine::Routine DialogWindow::EnterAnimatoion() { return look_.ScaleAndFadeIn(); }

void DialogWindow::OnExit() {
    GatedWindow::OnExit();
    look_.FinishEnter();
}

engine::Routine DialogWindow::ExitAnimatoion() {
    if (exitFadeSeconds_) co_await look_.FadeOut(*exitFadeSeconds_);
}

}  // namespace game
