#include "src/home/profile/FlagWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/shell/ManagerScene.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/UIManager.h"

namespace game {

FlagWindow::FlagWindow() { _windowLayer = UIWindowLayer::Pop; }

void FlagWindow::Awake() {
    BaseWindow::Awake();
    if (auto* close = Part<engine::Button>(*GetGameObject(), "btnClose")) {
        btnClose = close->GetGameObject();
        close->OnClick().AddListener([this] { OnClickClose(); });
    }
}

void FlagWindow::OnEnter() {
    SetInteractable(false);
    if (engine::GameObject* close = btnClose.Get()) close->SetActive(!HideClose);
}

void FlagWindow::OnDidEnter() { SetInteractable(true); }

void FlagWindow::OnPause() { SetInteractable(false); }

void FlagWindow::OnResume() { SetInteractable(true); }

void FlagWindow::OnExit() { SetInteractable(false); }

void FlagWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::Flag, true, false);
}

void FlagWindow::OnBack() {
    if (!HideClose) OnClickClose();
}

// The first-run showing leads into the tutorial whichever way it ended.
void FlagWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    if (!HideClose) return;
    HideClose = false;
    ManagerScene::SwapController(MessageDefine::CLOSE_MENU, ManagerScene::GuideGame);
}

}  // namespace game
