#include "src/rewards/gifts/GiftTips.h"

#include <utility>

#include "engine/text/LocalizationTable.h"
#include "engine/text/NumberFormat.h"
#include "src/data/ProjectConst.h"
#include "src/shell/Tips.h"
#include "src/net/NetReplyReader.h"
#include "src/shell/TipsDoubleButtonWindow.h"
#include "src/shell/UIManager.h"

namespace game::GiftTips {

std::string Term(const std::string& term) { return engine::LocalizationTable::Instance().Translate(term); }

void OfferRetry(const std::string& text, RetryOn side, std::function<void()> retry, std::function<void()> cancel) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    const std::string shown = text.empty() ? Term(NetReplyReader::kConnectionError) : text;
    ui->Show(UIWindowName::TipsDoubleButton, true,
             [shown, side, retry = std::move(retry), cancel = std::move(cancel)](BaseWindow* window) {
                 auto* tips = dynamic_cast<TipsDoubleButtonWindow*>(window);
                 if (!tips) return;
                 const bool left = side == RetryOn::Left;
                 tips->SetTipInfo(shown, Term(left ? "Retry" : "Cancel"), Term(left ? "Cancel" : "Retry"));
                 tips->OnClickLeftButton = left ? retry : cancel;
                 tips->OnClickRightButton = left ? cancel : retry;
             });
}

void Notice(const std::string& text, const std::string& button) {
    Tips::SingleWritten(text.empty() ? Term(NetReplyReader::kConnectionError) : text, button, nullptr);
}

std::string Format(const std::string& term, int value) {
    return engine::NumberFormat::Format(Term(term), value, ProjectConst::GetCurrentCulture());
}

void ShowWaiting() {
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Waiting, false);
}

void CloseWaiting() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::Waiting, true, false);
}

}  // namespace game::GiftTips
