/*
 * Sends the leave button and the back key through Leave, which closes this window before it asks
 * for the home screen.
 */
#include "src/shell/windows/HomeStandInWindow.h"

#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void HomeStandInWindow::Awake() {
    FadingWindow::Awake();
    BindButton(leavePath_, [this] { Leave(); });
}

void HomeStandInWindow::OnEnter() {
    FadingWindow::OnEnter();
    // A cached instance enters again, so the flag from its last leaving must be cleared.
    leaving_ = false;
}

void HomeStandInWindow::Leave() {
    UIManager* ui = UIManager::Instance();
    if (leaving_ || !ui) return;
    leaving_ = true;
    ui->Close(WindowName(), true, false);
    Lobby::ShowWithTop(HomePageEnum::Match);
}

void HomeStandInWindow::OnBack() {
    if (Interactable()) Leave();
}

}  // namespace game
