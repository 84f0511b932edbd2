/*
 * Replaces this window with the login window 3 seconds after it has entered.
 */
#include "src/home/HealthWindow.h"

#include "src/shell/UIManager.h"

namespace game {

void HealthWindow::OnDidEnter() { StartRoutine(CloseLater()); }

engine::Routine HealthWindow::CloseLater() {
    co_await engine::WaitSeconds{3};
    // Looked up after the wait, so no pointer is held across the suspension.
    if (UIManager* ui = UIManager::Instance()) {
        ui->Close(UIWindowName::Health);
        ui->Show(UIWindowName::Login);
    }
}

}  // namespace game
