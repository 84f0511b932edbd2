/*
 * Runs the offer window through its life: Awake binds the dialog look that the enter and exit
 * animations use, and input is on only between the end of entering and a pause or exit. The close
 * button and the back key both end in OnClickClose, which asks UIManager to close the window.
 */
#include "src/rewards/RandomGiftWindow.h"

#include "engine/core/GameObject.h"
#include "src/shell/UIManager.h"

namespace game {

RandomGiftWindow::RandomGiftWindow() { _windowLayer = UIWindowLayer::Pop; }

void RandomGiftWindow::Awake() {
    BaseWindow::Awake();
    look_.Bind(*GetGameObject(), GetCanvasGroup());
    BindButton("Bg/closeBtn", [this] { OnClickClose(); });
}

engine::Routine RandomGiftWindow::EnterAnimatoion() { return look_.ScaleAndFadeIn(); }
void RandomGiftWindow::OnEnter() { SetInteractable(false); }
void RandomGiftWindow::OnDidEnter() { SetInteractable(true); }
void RandomGiftWindow::OnPause() { SetInteractable(false); }
void RandomGiftWindow::OnResume() { SetInteractable(true); }

void RandomGiftWindow::OnExit() {
    SetInteractable(false);
    look_.FinishEnter();
}

engine::Routine RandomGiftWindow::ExitAnimatoion() { return look_.FadeOut(); }

void RandomGiftWindow::OnBack() {
    // The back key does nothing while input is off, such as during the enter animation.
    if (Interactable()) OnClickClose();
}

void RandomGiftWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::RandomGift, true, false);
}

}  // namespace game
