#include "src/shell/dialogs/OneButtonDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "src/shell/windows/UIManager.h"

namespace game {

OneButtonDialog::OneButtonDialog() { _windowLayer = UIWindowLayer::Pop; }

void OneButtonDialog::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    look_.Bind(root, GetCanvasGroup());
    engine::GameObject* buttonObject = root.FindChild("Bg/Button");
    engine::Button* button = buttonObject ? buttonObject->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Error("UI: " + root.Name() + " lacks Bg/Button; check its template");
        return;
    }
    button->OnClick().AddListener([this] { OnClick(); });
}

void OneButtonDialog::SetTipInfo(std::string cs, std::string bs) {
    contentString_ = DialogLook::Content(std::move(cs));
    buttonString_ = std::move(bs);
}

void OneButtonDialog::OnEnter() {
    WriteTexts();
    clicked_ = false;
}

engine::Routine OneButtonDialog::EnterAnimatoion() {
    co_await look_.ScaleAndFadeIn();
    WriteTexts();
}

void OneButtonDialog::OnDidEnter() { SetInteractable(true); }

void OneButtonDialog::OnResume() { SetInteractable(true); }

void OneButtonDialog::OnExit() { look_.FinishEnter(); }

engine::Routine OneButtonDialog::ExitAnimatoion() { return look_.FadeOut(); }

void OneButtonDialog::OnClick() {
    if (clicked_) return;
    clicked_ = true;
    if (UIManager* manager = UIManager::Instance()) manager->Close(WindowName(), true, false);
}

void OneButtonDialog::OnBack() {
    if (Interactable()) OnClick();
}

void OneButtonDialog::OnDidExit() {
    BaseWindow::OnDidExit();
    if (!clicked_ || !OnClickButton) return;
    // Taken out before it runs: an action that opens this dialog again sets a new action on this same
    // instance, which must survive.
    auto action = std::move(OnClickButton);
    OnClickButton = nullptr;
    action();
}

}  // namespace game
