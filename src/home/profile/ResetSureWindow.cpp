#include "src/home/profile/ResetSureWindow.h"

#include <string>
#include <utility>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void ResetSureWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    Bg = engine::Handle<engine::RectTransform>(Part<engine::RectTransform>(root, "Bg"));
    price = engine::Handle<engine::Text>(Part<engine::Text>(root, "Bg/price"));
    BindButton("Bg/btnContinue", [this] { OnClickContinue(); });
    BindButton("Bg/btnCancel", [this] { OnClickCancel(); });
}

void ResetSureWindow::OnEnter() {
    GatedWindow::OnEnter();
    clickSure = false;
    // The price actually charged, as the server set it.
    if (engine::Text* text = price.Get()) text->SetText(std::to_string(cost));
}

engine::Routine ResetSureWindow::EnterAnimatoion() {
    engine::RectTransform* bg = Bg.Get();
    if (bg) {
        bg->GetGameObject()->GetTransform().SetLocalScale({0, 0, 0});
        engine::Tweens::LocalScale(bg->GetGameObject()->GetTransform(), 1.0f, kEnterSeconds)
            .SetEase(engine::Ease::OutBack);
    }
    co_await FadeWindow(1, kEnterSeconds, 0.0f);
}

engine::Routine ResetSureWindow::ExitAnimatoion() { return FadeWindow(0, kExitSeconds); }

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
