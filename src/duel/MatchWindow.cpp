/*
 * Closes matchmaking and shows the top bar and home screen again, with the back action taking the
 * same path as the button, but only while the window is interactable.
 */
#include "src/duel/MatchWindow.h"

#include "src/shell/UIManager.h"

namespace game {

void MatchWindow::Awake() {
    FadingWindow::Awake();
    BindButton("btnClose", [this] { OnClickClose(); });
}

void MatchWindow::OnClickClose() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Close(UIWindowName::Match, true, false);
    ui->Show(UIWindowName::Top);
    ui->Show(UIWindowName::Home);
}

void MatchWindow::OnBack() {
    if (Interactable()) OnClickClose();
}

}  // namespace game
