/*
 * Keeps the screen up for a fixed time after its entry, then a coroutine swaps it for the login
 * window.
 */
#include "src/home/login/HealthWindow.h"

#include "src/shell/windows/UIManager.h"

namespace game {

void HealthWindow::OnDidEnter() {
    FadingWindow::OnDidEnter();
    StartRoutine(EnterLogin());
}

engine::Routine HealthWindow::EnterLogin() {
    co_await engine::WaitSeconds{kShowSeconds};
    if (UIManager* ui = UIManager::Instance()) {
        ui->Close(UIWindowName::Health, true, false);
        ui->Show(UIWindowName::Login);
    }
}

}  // namespace game
