#include "src/home/profile/ResetSureWindow.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void ResetSureWindow::Awake() {
    PanelPopWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    price = engine::Handle<engine::Text>(Part<engine::Text>(root, "Bg/price"));
    BindButton("Bg/btnContinue", [this] { OnClickContinue(); });
    BindButton("Bg/btnCancel", [this] { OnClickCancel(); });
}

void ResetSureWindow::OnEnter() {
    PanelPopWindow::OnEnter();
    clickSure = false;
    // The price actually charged, as the server set it.
    if (engine::Text* text = price.Get()) text->SetText(std::to_string(cost));
}

void ResetSureWindow::OnDidExit() {
    // The action and the mark belong to this showing; taken first, so a cached instance starts clean.
    std::function<void()> action = std::move(OnClickContinueButton);
    OnClickContinueButton = nullptr;
    const bool confirmed = clickSure;
    clickSure = false;
    BaseWindow::OnDidExit();
    if (confirmed && action) action();
}

void ResetSureWindow::OnClickContinue() {
    clickSure = true;
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

void ResetSureWindow::OnClickCancel() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

void ResetSureWindow::OnBack() {
    if (Interactable()) OnClickCancel();
}

}  // namespace game
