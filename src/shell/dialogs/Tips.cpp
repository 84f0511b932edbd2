#include "src/shell/dialogs/Tips.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/text/LocalizationTable.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/DialogLook.h"
#include "src/shell/dialogs/TipsDoubleButtonWindow.h"
#include "src/shell/dialogs/TipsSingleButtonWindow.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

UIManager* Manager(const std::string& content) {
    UIManager* ui = UIManager::Instance();
    if (!ui) engine::Log::Error("UI: no window manager; the notice \"" + content + "\" cannot open");
    return ui;
}

}  // namespace

std::string Tips::Term(const std::string& term) {
    return engine::LocalizationTable::Instance().Translate(term);
}

void Tips::Single(const std::string& content, const std::string& button, std::function<void()> action,
                  bool async) {
    SingleWritten(content, Term(button), std::move(action), async);
}

void Tips::Double(const std::string& content, const std::string& left, const std::string& right,
                  std::function<void()> onLeft, std::function<void()> onRight, bool async) {
    DoubleWritten(content, Term(left), Term(right), std::move(onLeft), std::move(onRight), async);
}

void Tips::SingleWritten(const std::string& content, const std::string& button, std::function<void()> action,
                         bool async) {
    UIManager* ui = Manager(content);
    if (!ui) return;
    ui->Show(UIWindowName::TipsSingleButton, async,
             [content, button, action = std::move(action)](BaseWindow* window) {
                 auto* tips = dynamic_cast<TipsSingleButtonWindow*>(window);
                 if (!tips) return;
                 tips->SetTipInfo(content, button);
                 tips->OnClickButton = action;
             });
}

void Tips::DoubleWritten(const std::string& content, const std::string& left, const std::string& right,
                         std::function<void()> onLeft, std::function<void()> onRight, bool async) {
    UIManager* ui = Manager(content);
    if (!ui) return;
    ui->Show(
        UIWindowName::TipsDoubleButton, async,
        [content, left, right, onLeft = std::move(onLeft), onRight = std::move(onRight)](BaseWindow* window) {
            auto* tips = dynamic_cast<TipsDoubleButtonWindow*>(window);
            if (!tips) return;
            tips->SetTipInfo(content, left, right);
            tips->OnClickLeftButton = onLeft;
            tips->OnClickRightButton = onRight;
        });
}

void Tips::Notice(const std::string& content, const std::string& button) {
    SingleWritten(content, button, nullptr);
}

void Tips::OfferRetry(const std::string& content, std::function<void()> retry, RetryOn side,
                      std::function<void()> cancel, bool async) {
    const std::string shown = content.empty() ? Term(DialogLook::kConnectionError) : content;
    if (side == RetryOn::Left) {
        Double(shown, "Retry", "Cancel", std::move(retry), std::move(cancel), async);
    } else {
        Double(shown, "Cancel", "Retry", std::move(cancel), std::move(retry), async);
    }
}

void Tips::LostConnection(bool async) {
    Single(
        Term("Lose connection,please login!"), "Continue",
        [] { UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ReLogin); }, async);
}

void Tips::NeedLogin() {
    Double(
        Term("Lose connection,please login!"), "Login", "Cancel",
        [] { UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ReLogin); }, nullptr, false);
}

void Tips::PaymentUnavailable() { Notice(Term("该计费暂不可用！"), Term("确定")); }

}  // namespace game
