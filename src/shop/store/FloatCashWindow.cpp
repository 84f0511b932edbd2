/*
 * Connects a CashPackSale to a fading pop-up window. Taps and pack answers arrive as bus messages;
 * packs judges whether they concern this window, and the window then sells, shows the content,
 * asks again or closes. Awake attaches packs and shows the waiting state before Start sends the
 * first request.
 */
#include "src/shop/store/FloatCashWindow.h"

#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/purchase/StoreSale.h"

namespace game {

FloatCashWindow::FloatCashWindow() : FadingWindow(kFadeSeconds) { _windowLayer = UIWindowLayer::Pop; }

void FloatCashWindow::Awake() {
    FadingWindow::Awake();
    StoreSale::Seller part;
    part.setControls = [this](bool on) { SetInteractable(on); };
    part.onVerified = [this](const PurchaseRecord& entry, const CoinShopData&) { packs.Granted(entry); };
    // Of the sale's stages only a failed payment matters to the window itself.
    part.onStage = [this](StoreSale::Stage stage) {
        if (stage == StoreSale::Stage::PayFailed) OnClickClose();
    };
    packs.Attach(*GetGameObject(), "Bg/", 0, std::move(part));
    packs.ShowWaiting();
    BindButton("btnClose", [this] { OnClickClose(); });
}

void FloatCashWindow::Start() {
    FadingWindow::Start();
    // Without a login no request goes out from here, and the waiting state set in Awake stays up.
    if (HttpNetWork::isLogin) packs.Ask();
}

void FloatCashWindow::Listen(bool on) {
    static constexpr std::pair<const char*, void (FloatCashWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_ClickCashShopCell, &FloatCashWindow::OnClickCell},
        {MessageDefine::Msg_RequestCashInfoComplete, &FloatCashWindow::OnCashInfo},
    };
    Bus().Listen(on, this, table);
}

void FloatCashWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, true);
}

void FloatCashWindow::OnBack() {
    // The sale switches input through setControls, so the back key is ignored while it holds the
    // controls off.
    if (Interactable()) OnClickClose();
}

void FloatCashWindow::OnCashInfo(const funmsg::Payload& data) {
    switch (packs.TakeAnswer(data)) {
        case CashPackSale::Answer::Failed:
            // The window object stays active while hidden or covered, so the retry runs either way.
            Invoke("RequestCashInfo", kRetrySeconds, [this] { packs.Ask(); });
            break;
        case CashPackSale::Answer::In:
            packs.ShowContent();
            break;
        case CashPackSale::Answer::Ignored:
            break;
    }
}

// OwnTap yields an id only for a tap on one of this window's cells; an empty result ends the
// handling.
void FloatCashWindow::OnClickCell(const funmsg::Payload& data) {
    // Another cash shop's cell: that seller buys and answers.
    if (std::optional<int> id = packs.OwnTap(data)) packs.Sell(*id);
}

}  // namespace game
