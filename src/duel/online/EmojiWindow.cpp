/*
 * Routes the picker's buttons through one close request that succeeds a single time. A choice is
 * sent only by the tap that started the close, and the base class's exit then leads to the closing
 * message.
 */
#include "src/duel/online/EmojiWindow.h"

#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void EmojiWindow::Awake() {
    FadingWindow::Awake();
    static const struct {
        const char* path;
        void (EmojiWindow::*onClick)();
    } buttons[] = {
        {"panel/Angry", &EmojiWindow::OnClickAngry}, {"panel/Fear", &EmojiWindow::OnClickFear},
        {"panel/GG", &EmojiWindow::OnClickGG},       {"panel/Laugh", &EmojiWindow::OnClickLaugh},
        {"panel/Look", &EmojiWindow::OnClickLook},   {"panel/Praise", &EmojiWindow::OnClickPraise},
        {"panel/Cool", &EmojiWindow::OnClickCool},   {"panel/Helpless", &EmojiWindow::OnClickHelpless},
        {"black", &EmojiWindow::OnTapBlack},
    };
    // A click that arrives after the window is destroyed finds an empty handle and does nothing.
    engine::Handle<EmojiWindow> self(this);
    for (const auto& b : buttons) {
        BindButton(b.path, [self, onClick = b.onClick] {
            if (EmojiWindow* w = self.Get()) (w->*onClick)();
        });
    }
}

bool EmojiWindow::Quit() {
    if (isQuit) return false;
    // Never set back: the flag lasts as long as the window object.
    isQuit = true;
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::Emoji, true, true);
    return true;
}

void EmojiWindow::Choose(EmojiEnum emoji) {
    // Tapping GG and then Cool during the fade sends GG only, because the second Quit returns
    // false.
    if (Quit()) UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_SendEmoji, emoji);
}

void EmojiWindow::OnTapBlack() { Quit(); }

void EmojiWindow::OnBack() { OnTapBlack(); }

void EmojiWindow::OnDidExit() {
    FadingWindow::OnDidExit();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_EmojiPanelCLosed);
}

}  // namespace game
