/*
 * Runs a one-button message dialog from opening to its follow-up action. Texts given to SetTipInfo
 * are only stored; they reach the template's Text components when the dialog enters. A click or an
 * accepted back key sets clicked_ and asks UIManager to close the window, and OnDidExit later
 * reads that flag to decide whether the stored action runs.
 */
#include "src/shell/TipsSingleButtonWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/shell/UIManager.h"

namespace game {

TipsSingleButtonWindow::TipsSingleButtonWindow() { _windowLayer = UIWindowLayer::Pop; }

void TipsSingleButtonWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    look_.Bind(root, GetCanvasGroup());
    engine::GameObject* content = root.FindChild("Bg/contentTxt");
    engine::GameObject* label = root.FindChild("Bg/Button/ButtonTxt");
    engine::GameObject* buttonObject = root.FindChild("Bg/Button");
    contentTxt_ = content ? content->GetComponent<engine::Text>() : nullptr;
    buttonTxt_ = label ? label->GetComponent<engine::Text>() : nullptr;
    engine::Button* button = buttonObject ? buttonObject->GetComponent<engine::Button>() : nullptr;
    if (!contentTxt_ || !buttonTxt_ || !button) {
        engine::Log::Error("UI: " + root.Name() +
                           " lacks Bg/contentTxt, Bg/Button or Bg/Button/ButtonTxt; check its template");
    }
    if (button) button->OnClick().AddListener([this] { OnClick(); });
}

void TipsSingleButtonWindow::SetTipInfo(std::string cs, std::string bs) {
    contentString_ = std::move(cs);
    buttonString_ = std::move(bs);
}

void TipsSingleButtonWindow::WriteTexts() {
    if (auto* t = buttonTxt_.Get()) t->SetText(buttonString_);
    if (auto* t = contentTxt_.Get()) t->SetText(contentString_);
}

void TipsSingleButtonWindow::SetInteractable(bool on) {
    if (auto* group = GetCanvasGroup()) group->SetInteractable(on);
}

bool TipsSingleButtonWindow::Interactable() const {
    auto* group = GetCanvasGroup();
    return group && group->Interactable();
}

void TipsSingleButtonWindow::OnEnter() {
    WriteTexts();
    // The flag lasts for one showing; left set, it would make OnClick ignore the button the next
    // time this instance opens.
    clicked_ = false;
}

engine::Routine TipsSingleButtonWindow::EnterAnimatoion() {
    co_await look_.ScaleAndFadeIn();
    // Written a second time so that a SetTipInfo call made while the animation was running still
    // shows.
    WriteTexts();
}

void TipsSingleButtonWindow::OnDidEnter() { SetInteractable(true); }

void TipsSingleButtonWindow::OnResume() { SetInteractable(true); }

void TipsSingleButtonWindow::OnExit() { look_.FinishEnter(); }

engine::Routine TipsSingleButtonWindow::ExitAnimatoion() { return look_.FadeOut(); }

void TipsSingleButtonWindow::OnClick() {
    if (clicked_) return;
    clicked_ = true;
    if (UIManager* manager = UIManager::Instance()) manager->Close(WindowName(), true, false);
}

void TipsSingleButtonWindow::OnBack() {
    // With no canvas group, or one that is not interactable, the back key does nothing.
    if (Interactable()) OnClick();
}

void TipsSingleButtonWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    if (!clicked_ || !OnClickButton) return;
    // Taken out before it runs: an action that opens this dialog again sets a new action on this same
    // instance, which must survive.
    auto action = std::move(OnClickButton);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; otherwise
    // the test above could pass again with a leftover action.
    OnClickButton = nullptr;
    action();
}

}  // namespace game
