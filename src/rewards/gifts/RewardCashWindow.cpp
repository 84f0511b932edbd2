#include "src/rewards/gifts/RewardCashWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/UIManager.h"
#include "src/shell/UnsafeMsgCenter.h"

namespace game {

RewardCashWindow::RewardCashWindow() { _windowLayer = UIWindowLayer::Pop; }

void RewardCashWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    look_.Bind(root, GetCanvasGroup());
    cashNum_ = Part<engine::Text>(root, "Bg/cashNum");
    BindButton("Bg/closeBtn", [this] { OnClickClose(); });
}

void RewardCashWindow::OnEnter() {
    SetInteractable(false);
    if (engine::Text* text = cashNum_.Get()) text->SetText("+" + std::to_string(CashNum));
}

engine::Routine RewardCashWindow::EnterAnimatoion() { return look_.ScaleAndFadeIn(); }
void RewardCashWindow::OnDidEnter() { SetInteractable(true); }
void RewardCashWindow::OnPause() { SetInteractable(false); }
void RewardCashWindow::OnResume() { SetInteractable(true); }

void RewardCashWindow::OnExit() {
    SetInteractable(false);
    look_.FinishEnter();
}

engine::Routine RewardCashWindow::ExitAnimatoion() { return look_.FadeOut(); }

void RewardCashWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_AdRewardClose);
}

void RewardCashWindow::OnBack() {
    if (Interactable()) OnClickClose();
}

void RewardCashWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::RewardCash, true, false);
}

}  // namespace game
