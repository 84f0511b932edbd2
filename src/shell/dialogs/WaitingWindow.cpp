#include "src/shell/dialogs/WaitingWindow.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

WaitingWindow::WaitingWindow() { _windowLayer = UIWindowLayer::Top; }

void WaitingWindow::OnEnter() { SetInteractable(false); }

engine::Routine WaitingWindow::EnterAnimatoion() {
    if (auto* group = GetCanvasGroup()) group->SetAlpha(0);
    co_return;
}

void WaitingWindow::OnDidEnter() { SetInteractable(true); }

void WaitingWindow::OnPause() { SetInteractable(false); }

void WaitingWindow::OnResume() { SetInteractable(true); }

void WaitingWindow::OnExit() { SetInteractable(false); }

void WaitingWindow::LateUpdate() {
    if (count_ >= limite) {
        if (auto* group = GetCanvasGroup()) group->SetAlpha(1);
    } else {
        count_ += engine::Time::DeltaTime();
    }
}

}  // namespace game
