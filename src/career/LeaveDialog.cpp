#include "src/career/LeaveDialog.h"

#include <utility>

#include "engine/text/LocalizationTable.h"
#include "src/shell/TipsDoubleButtonWindow.h"
#include "src/shell/UIManager.h"

namespace game {

void ShowLeaveDialog(const std::string& content, bool async, std::function<void()> leave) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Show(UIWindowName::TipsDoubleButton, async, [content, leave = std::move(leave)](BaseWindow* window) {
        auto* tips = dynamic_cast<TipsDoubleButtonWindow*>(window);
        if (!tips) return;
        const auto& terms = engine::LocalizationTable::Instance();
        tips->SetTipInfo(terms.Translate(content), terms.Translate("Resume"), terms.Translate("Leave Game"));
        tips->OnClickRightButton = leave;
    });
}

void ShowLeaveDialog(std::function<void()> leave) {
    ShowLeaveDialog("Do you want to exit game?", true, std::move(leave));
}

}  // namespace game
