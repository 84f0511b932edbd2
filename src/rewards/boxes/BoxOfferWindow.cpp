#include "src/rewards/boxes/BoxOfferWindow.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "src/shell/windows/UIManager.h"

namespace game {

BoxOfferWindow::BoxOfferWindow() { _windowLayer = UIWindowLayer::Pop; }

void BoxOfferWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    look_.Bind(root, GetCanvasGroup());
    boxAnim_ = Part<engine::Animator>(root, "Bg/boxAnim");
    BindButton("Bg/btnClose", [this] { OnClickClose(); });
}

void BoxOfferWindow::OnEnter() {
    SetInteractable(false);
    Fill();
}

engine::Routine BoxOfferWindow::EnterAnimatoion() { return look_.ScaleAndFadeIn(); }

void BoxOfferWindow::OnDidEnter() {
    SetInteractable(true);
    if (engine::Animator* anim = boxAnim_.Get()) anim->Play(kBoxAnim, 0, 0);
}

void BoxOfferWindow::OnPause() { SetInteractable(false); }
void BoxOfferWindow::OnResume() { SetInteractable(true); }

void BoxOfferWindow::OnExit() {
    SetInteractable(false);
    look_.FinishEnter();
}

engine::Routine BoxOfferWindow::ExitAnimatoion() { co_return; }

void BoxOfferWindow::OnBack() {
    if (Interactable()) OnClickClose();
}

void BoxOfferWindow::OnClickClose() { CloseKept(); }

void BoxOfferWindow::CloseKept() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

}  // namespace game
