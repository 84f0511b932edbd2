/*
 * Supplies the shared frame of a box offer window: it finds the animator, wires the close button,
 * has the derived class fill in the offer on each entry and starts the box animation once the
 * entry is over.
 */
#include "src/rewards/boxes/BoxOfferWindow.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "src/shell/windows/UIManager.h"

namespace game {

BoxOfferWindow::BoxOfferWindow() { _windowLayer = UIWindowLayer::Pop; }

void BoxOfferWindow::Awake() {
    DialogWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    boxAnim_ = Part<engine::Animator>(root, "Bg/boxAnim");
    BindButton("Bg/btnClose", [this] { OnClickClose(); });
}

void BoxOfferWindow::OnEnter() {
    DialogWindow::OnEnter();
    Fill();
}

void BoxOfferWindow::OnDidEnter() {
    DialogWindow::OnDidEnter();
    // Starting at time 0 replays the clip from its first frame at each showing, also when the
    // window comes back from the cache.
    if (engine::Animator* anim = boxAnim_.Get()) anim->Play(kBoxAnim, 0, 0);
}

void BoxOfferWindow::CloseKept() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

}  // namespace game
