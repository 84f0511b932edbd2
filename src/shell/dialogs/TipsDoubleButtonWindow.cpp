/*
 * Runs the two-button dialog from setup to the chosen action. SetTipInfo and SetTipTerms only
 * store strings, which WriteTexts puts into the labels on entering and again after the enter
 * animation. A click records its side in clickDir_ and asks the UIManager to close the window;
 * OnDidExit later reads that side and runs the matching action.
 */
#include "src/shell/dialogs/TipsDoubleButtonWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/shell/widgets/text/LocalizedText.h"
#include "src/shell/windows/UIManager.h"

namespace game {

TipsDoubleButtonWindow::TipsDoubleButtonWindow() : DialogWindow(DialogLook::kExitSeconds) {
    _windowLayer = UIWindowLayer::Pop;
}

void TipsDoubleButtonWindow::Awake() {
    DialogWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    contentTxt_ = Part<engine::Text>(root, "Bg/contentTxt");
    leftButtonTxt_ = Part<engine::Text>(root, "Bg/leftButton/leftButtonTxt");
    rightButtonTxt_ = Part<engine::Text>(root, "Bg/rightButton/rightButtonTxt");
    // A button the template lacks gets no listener; the rest of the dialog still works.
    if (auto* left = Part<engine::Button>(root, "Bg/leftButton")) {
        left->OnClick().AddListener([this] { OnClickLeft(); });
    }
    if (auto* right = Part<engine::Button>(root, "Bg/rightButton")) {
        right->OnClick().AddListener([this] { OnClickRight(); });
    }
}

void TipsDoubleButtonWindow::SetTipInfo(std::string cs, std::string ls, std::string rs) {
    contentString_ = DialogLook::Content(std::move(cs));
    leftString_ = std::move(ls);
    rightString_ = std::move(rs);
}

void TipsDoubleButtonWindow::SetTipTerms(std::string content, std::string left, std::string right) {
    contentTerm_ = std::move(content);
    leftTerm_ = std::move(left);
    rightTerm_ = std::move(right);
}

void TipsDoubleButtonWindow::WriteTexts() {
    LocalizedText::Write(contentTxt_.Get(), contentString_, contentTerm_);
    LocalizedText::Write(leftButtonTxt_.Get(), leftString_, leftTerm_);
    LocalizedText::Write(rightButtonTxt_.Get(), rightString_, rightTerm_);
}

void TipsDoubleButtonWindow::OnEnter() {
    // Cleared on each entering, so a side chosen in an earlier showing cannot run an action when
    // this one is closed by another route.
    clickDir_ = kNone;
    DialogWindow::OnEnter();
    WriteTexts();
}

engine::Routine TipsDoubleButtonWindow::EnterAnimatoion() {
    co_await look_.ScaleAndFadeIn();
    WriteTexts();
}

void TipsDoubleButtonWindow::CloseBy(ClickDir dir) {
    // Recorded before Close, because OnDidExit decides by it.
    clickDir_ = dir;
    if (UIManager* manager = UIManager::Instance()) manager->Close(WindowName(), true, true);
}

void TipsDoubleButtonWindow::OnClickLeft() { CloseBy(kLeft); }

void TipsDoubleButtonWindow::OnClickRight() { CloseBy(kRight); }

void TipsDoubleButtonWindow::OnBack() {
    // Ignored while the controls are disabled, so the back key cannot replace the side already
    // chosen during the exit.
    if (Interactable()) OnClickLeft();
}

void TipsDoubleButtonWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    std::function<void()>* chosen = clickDir_ == kRight  ? &OnClickRightButton
                                    : clickDir_ == kLeft ? &OnClickLeftButton
                                                         : nullptr;
    if (!chosen || !*chosen) return;
    // Taken out and cleared before the call, so the action runs once and does not depend on the
    // member while it runs. A moved-from std::function has no guaranteed state, hence the explicit
    // null.
    auto action = std::move(*chosen);
    *chosen = nullptr;
    action();
}

}  // namespace game
