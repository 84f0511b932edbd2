/*
 * Packs the texts of a message dialog and their terms into one Shown record, which OpenSingle or
 * OpenDouble carries into the window's setup callback together with the actions. Entries that take
 * terms translate them for the first display and pass the terms along as well, so the window can
 * write them again in another language; the Written entries leave the terms empty. The remaining
 * entries are fixed wordings built on these. Without a window manager a request ends in an error
 * log, and its actions never run.
 */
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

// The content goes into the log so that a notice nobody saw can still be identified. Both openers
// return on the null answer.
UIManager* Manager(const std::string& content) {
    UIManager* ui = UIManager::Instance();
    if (!ui) engine::Log::Error("UI: no window manager; the notice \"" + content + "\" cannot open");
    return ui;
}

}  // namespace

std::string Tips::Term(const std::string& term) {
    return engine::LocalizationTable::Instance().Translate(term);
}

// The texts of a dialog as shown, and the terms of those that follow the language (empty: shown as given).
struct Tips::Shown {
    // The brace initialisers below fill these by position: three texts, then their three terms in
    // the same order. All are strings, so the compiler would not catch a swap. A one-button dialog
    // keeps its button in `left` and leaves `right` empty.
    std::string content, left, right;
    std::string contentTerm, leftTerm, rightTerm;
};

void Tips::Single(const std::string& content, const std::string& button, std::function<void()> action,
                  bool async) {
    // The content's term stays empty, so only the button follows the language: content "Hi" with
    // button "Continue" gives "Hi", the translated "Continue", "", "", "Continue", "".
    OpenSingle({content, Term(button), "", "", button, ""}, std::move(action), async);
}

void Tips::Double(const std::string& content, const std::string& left, const std::string& right,
                  std::function<void()> onLeft, std::function<void()> onRight, bool async) {
    OpenDouble({content, Term(left), Term(right), "", left, right}, std::move(onLeft), std::move(onRight),
               async);
}

void Tips::Ask(const std::string& content, const std::string& left, const std::string& right,
               std::function<void()> onLeft, std::function<void()> onRight, bool async) {
    OpenDouble({Term(content), Term(left), Term(right), content, left, right}, std::move(onLeft),
               std::move(onRight), async);
}

void Tips::SingleWritten(const std::string& content, const std::string& button, std::function<void()> action,
                         bool async) {
    OpenSingle({content, button, "", "", "", ""}, std::move(action), async);
}

void Tips::DoubleWritten(const std::string& content, const std::string& left, const std::string& right,
                         std::function<void()> onLeft, std::function<void()> onRight, bool async) {
    OpenDouble({content, left, right, "", "", ""}, std::move(onLeft), std::move(onRight), async);
}

void Tips::OpenSingle(Shown shown, std::function<void()> action, bool async) {
    UIManager* ui = Manager(shown.content);
    if (!ui) return;
    ui->Show(UIWindowName::TipsSingleButton, async,
             [shown = std::move(shown), action = std::move(action)](BaseWindow* window) {
                 // Null also when the window is of another type; nothing is filled in then.
                 auto* tips = dynamic_cast<TipsSingleButtonWindow*>(window);
                 if (!tips) return;
                 tips->SetTipInfo(shown.content, shown.left);
                 tips->SetTipTerms(shown.contentTerm, shown.leftTerm);
                 tips->OnClickButton = action;
             });
}

void Tips::OpenDouble(Shown shown, std::function<void()> onLeft, std::function<void()> onRight, bool async) {
    UIManager* ui = Manager(shown.content);
    if (!ui) return;
    ui->Show(UIWindowName::TipsDoubleButton, async,
             [shown = std::move(shown), onLeft = std::move(onLeft),
              onRight = std::move(onRight)](BaseWindow* window) {
                 auto* tips = dynamic_cast<TipsDoubleButtonWindow*>(window);
                 if (!tips) return;
                 tips->SetTipInfo(shown.content, shown.left, shown.right);
                 tips->SetTipTerms(shown.contentTerm, shown.leftTerm, shown.rightTerm);
                 tips->OnClickLeftButton = onLeft;
                 tips->OnClickRightButton = onRight;
             });
}

void Tips::Notice(const std::string& content, const std::string& button) {
    SingleWritten(content, button, nullptr);
}

void Tips::OfferRetry(const std::string& content, std::function<void()> retry, RetryOn side,
                      std::function<void()> cancel, bool async) {
    // The fallback is translated here and passed on as plain content, so it keeps the language it
    // was opened in while the two buttons follow a change.
    const std::string shown = content.empty() ? Term(DialogLook::kConnectionError) : content;
    // Each action moves together with its label. Since the back key acts as the left button, it
    // retries with RetryOn::Left and cancels with RetryOn::Right.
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

// Notice shows its texts as given, so both are translated beforehand and neither follows a later
// change of language.
void Tips::PaymentUnavailable() { Notice(Term("该计费暂不可用！"), Term("确定")); }

}  // namespace game
