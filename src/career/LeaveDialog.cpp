/*
 * Asks for confirmation before leaving a game, translating its texts when the window callback runs
 * and giving the right button the caller's action.
 */
#include "src/career/LeaveDialog.h"

#include <utility>

#include "engine/text/LocalizationTable.h"
#include "src/shell/TipsDoubleButtonWindow.h"
#include "src/shell/UIManager.h"

namespace game {

void ShowLeaveDialog(std::function<void()> leave, const char* question) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // `question` is captured as a bare pointer, so its text must live until the callback runs; a
    // string literal does.
    ui->Show(UIWindowName::TipsDoubleButton, true, [leave = std::move(leave), question](BaseWindow* window) {
        auto* tips = dynamic_cast<TipsDoubleButtonWindow*>(window);
        if (!tips) return;
        const auto& terms = engine::LocalizationTable::Instance();
        tips->SetTipInfo(terms.Translate(question), terms.Translate("Resume"), terms.Translate("Leave Game"));
        tips->OnClickRightButton = leave;
    });
}

}  // namespace game
