/*
 * Sells the aim aid: a click checks the local cash, shows the waiting window and sends the spend
 * request, and `OnGetRes` settles the outcome. The local balance, the `HaveAim` flag and the
 * change message are touched only once the reply has passed both the error check and the header
 * check, so a refused spend leaves them as they were.
 */
#include "src/career/BuyAimWindow.h"

#include <optional>

#include "engine/text/LocalizationTable.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/player/UserData.h"
#include "src/data/replies/NetBaseData.h"
#include "src/data/replies/NetReplyReader.h"
#include "src/data/replies/NetResponse.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/analytics/AnalyticsSink.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void BuyAimWindow::Awake() {
    DialogWindow::Awake();
    BindButton("Bg/continueBtn", [this] { OnClickContinue(); });
    BindButton("Bg/cancelBtn", [this] { OnClickCancel(); });
}

void BuyAimWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    if (!SingleGameConfig::GetInstance().HaveAim) UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_EnableAimItem);
}

void BuyAimWindow::OnBack() {
    // Back acts as cancel, and is ignored while the window is not interactable.
    if (Interactable()) OnClickCancel();
}

void BuyAimWindow::OnClickCancel() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::BuyAim, true, false);
}

void BuyAimWindow::OnClickContinue() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Exactly 200 cash is enough; 199 opens the other window and sends nothing.
    if (UserData::GetInstance().GetCash() < kPrice) {
        ui->Show(UIWindowName::CashNotEnough);
        return;
    }
    ui->Show(UIWindowName::Waiting, false);
    HttpNetWork::GetInstance()->DecreaseCurrency(kCashType, kPrice, NetCallback::Bind(this, &BuyAimWindow::OnGetRes));
}

void BuyAimWindow::ShowError(const std::string& text) { Tips::Notice(text, Tips::Term("Continue")); }

void BuyAimWindow::OnGetRes(const NetResponse& data) {
    UIManager* ui = UIManager::Instance();
    // Closed before the outcome is looked at, so no error path leaves the waiting window up.
    if (ui) ui->Close(UIWindowName::Waiting, true, false);
    if (data.IsError) {
        ShowError(data.Error);
        return;
    }
    const std::optional<NetBaseData> header = NetBaseData::Parse(data.Data);
    // Both fields are compared as text, and a reply that cannot be parsed counts as a failure too.
    if (!header || header->code != "200" || header->success != "true") {
        // A "200" refused by its success flag carries no text of its code: the player still learns it failed.
        ShowError(data.Error.empty() ? engine::LocalizationTable::Instance().Translate(NetReplyReader::kConnectionError)
                                     : data.Error);
        return;
    }
    if (ui) ui->Close(UIWindowName::BuyAim, true, false);
    AnalyticsSink::Instance().Resource({ResourceFlow::Sink, "cash", static_cast<float>(kPrice), "cashItem", "buyAim"});
    UserData& user = UserData::GetInstance();
    // The local balance drops by the price itself, not to a figure taken from the reply.
    user.SetCash(user.GetCash() - kPrice, true);
    SingleGameConfig::GetInstance().HaveAim = true;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ChangeAim);
}

}  // namespace game
