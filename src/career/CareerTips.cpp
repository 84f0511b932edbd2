/*
 * Fills the shared message windows from callbacks given to UIManager::Show, which is where texts
 * and button handlers are set. Without a UIManager both dialogs do nothing, so a retry is then
 * neither offered nor run. The cast in each callback skips a window of another type.
 */
#include "src/career/CareerTips.h"

#include <utility>

#include "engine/text/LocalizationTable.h"
#include "src/net/NetReplyReader.h"
#include "src/shell/TipsDoubleButtonWindow.h"
#include "src/shell/TipsSingleButtonWindow.h"
#include "src/shell/UIManager.h"

namespace game::CareerTips {

std::string Term(const char* term) { return engine::LocalizationTable::Instance().Translate(term); }

void Notice(const std::string& text, const std::string& button) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Show(UIWindowName::TipsSingleButton, true, [text, button](BaseWindow* window) {
        if (auto* tips = dynamic_cast<TipsSingleButtonWindow*>(window)) {
            tips->SetTipInfo(text, button);
            // Cleared so that no handler left on the window can run for this notice.
            tips->OnClickButton = nullptr;
        }
    });
}

void OfferRetry(const std::string& text, std::function<void()> retry) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The fallback is settled before Show and captured by value, so the callback doesn't depend on
    // the caller's string.
    const std::string shown = text.empty() ? Term(NetReplyReader::kConnectionError) : text;
    ui->Show(UIWindowName::TipsDoubleButton, true,
             [shown, retry = std::move(retry)](BaseWindow* window) {
                 auto* tips = dynamic_cast<TipsDoubleButtonWindow*>(window);
                 if (!tips) return;
                 tips->SetTipInfo(shown, Term("Retry"), Term("Cancel"));
                 tips->OnClickLeftButton = retry;
                 tips->OnClickRightButton = nullptr;
             });
}

}  // namespace game::CareerTips
