/*
 * Shows a one-button notice and holds back its follow-up action until the notice has closed. A
 * button click, or a back key press while the canvas group is interactable, sets clicked_ and
 * requests the close through UIManager. OnDidExit then checks the flag and runs the action, and
 * OnEnter clears the flag for the next showing.
 */
#include "src/shell/TipsSingleUnlockWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "src/shell/UIManager.h"

namespace game {

TipsSingleUnlockWindow::TipsSingleUnlockWindow() { _windowLayer = UIWindowLayer::Pop; }

void TipsSingleUnlockWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    look_.Bind(root, GetCanvasGroup());
    engine::GameObject* buttonObject = root.FindChild("Bg/Button");
    engine::Button* button = buttonObject ? buttonObject->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Error("UI: " + root.Name() + " lacks Bg/Button; check its template");
        // Only the click listener is lost here; look_ is already bound, and OnBack can still
        // request the close.
        return;
    }
    button->OnClick().AddListener([this] { OnClick(); });
}

void TipsSingleUnlockWindow::SetTipInfo(std::string cs, std::string bs) {
    contentString_ = std::move(cs);
    buttonString_ = std::move(bs);
}

void TipsSingleUnlockWindow::SetInteractable(bool on) {
    if (auto* group = GetCanvasGroup()) group->SetInteractable(on);
}

bool TipsSingleUnlockWindow::Interactable() const {
    auto* group = GetCanvasGroup();
    return group && group->Interactable();
}

void TipsSingleUnlockWindow::OnEnter() { clicked_ = false; }

engine::Routine TipsSingleUnlockWindow::EnterAnimatoion() { return look_.ScaleAndFadeIn(); }

void TipsSingleUnlockWindow::OnDidEnter() { SetInteractable(true); }

void TipsSingleUnlockWindow::OnResume() { SetInteractable(true); }

void TipsSingleUnlockWindow::OnExit() { look_.FinishEnter(); }

engine::Routine TipsSingleUnlockWindow::ExitAnimatoion() { return look_.FadeOut(); }

void TipsSingleUnlockWindow::OnClick() {
    // The flag is set before Close is called, so a repeated click or back press ends here.
    if (clicked_) return;
    clicked_ = true;
    if (UIManager* manager = UIManager::Instance()) manager->Close(WindowName(), true, false);
}

void TipsSingleUnlockWindow::OnBack() {
    if (Interactable()) OnClick();
}

void TipsSingleUnlockWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    if (!clicked_ || !OnClickButton) return;
    auto action = std::move(OnClickButton);
    // The member is emptied before the call, so a new action stored while this one runs is not
    // wiped afterwards.
    OnClickButton = nullptr;
    action();
}

}  // namespace game
