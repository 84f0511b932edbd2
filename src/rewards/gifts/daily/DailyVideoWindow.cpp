/*
 * Records which button was pressed and runs its action only when the dialog has finished closing.
 * Either click goes through CloseBy, which stores the choice and asks the UI manager to close the
 * window; OnDidExit then reads the choice and calls the matching callback.
 */
#include "src/rewards/gifts/daily/DailyVideoWindow.h"

#include <utility>

#include "engine/ui/Text.h"
#include "src/shell/windows/UIManager.h"

namespace game {

DailyVideoWindow::DailyVideoWindow() : DialogWindow(DialogLook::kExitSeconds) {
    _windowLayer = UIWindowLayer::Pop;
}

void DailyVideoWindow::Awake() {
    DialogWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    contentTxt_ = engine::Handle<engine::Text>(Part<engine::Text>(root, "Bg/contentTxt"));
    rightButtonTxt_ = engine::Handle<engine::Text>(Part<engine::Text>(root, "Bg/rightButton/rightButtonTxt"));
    BindButton("Bg/leftButton", [this] { OnClickLeft(); });
    BindButton("Bg/rightButton", [this] { OnClickRight(); });
}

void DailyVideoWindow::SetTipInfo(const std::string& content, const std::string& rightButton) {
    if (engine::Text* text = contentTxt_.Get()) text->SetText(content);
    if (engine::Text* text = rightButtonTxt_.Get()) text->SetText(rightButton);
}

void DailyVideoWindow::OnClickLeft() { CloseBy(0); }
void DailyVideoWindow::OnClickRight() { CloseBy(1); }

void DailyVideoWindow::CloseBy(int dir) {
    // The first choice wins: a second click while the dialog closes changes nothing.
    if (clickDir != -1) return;
    clickDir = dir;
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::DailyVideo, true, true);
}

void DailyVideoWindow::OnEnter() {
    clickDir = -1;
    DialogWindow::OnEnter();
}

void DailyVideoWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    // The choice and the callbacks are taken out and cleared before the action runs, so no member
    // is touched once it has started.
    const int dir = std::exchange(clickDir, -1);
    std::function<void()> action = dir == 1 ? std::move(OnClickRightButton) : dir == 0 ? std::move(OnClickLeftButton)
                                                                                        : nullptr;
    OnClickLeftButton = nullptr;
    OnClickRightButton = nullptr;
    if (action) action();
}

void DailyVideoWindow::OnBack() {
    if (Interactable()) OnClickLeft();
}

}  // namespace game
