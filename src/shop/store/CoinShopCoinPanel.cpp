/*
 * Sells coin packs for cash held by the player. Start makes a cell per known pack, and a tap comes
 * back over the bus to Buy, which checks the cash, raises the waiting window and sends the
 * request. OnBuy closes that window on every path, then checks a lost purchase, reports an error,
 * or applies the new balances and shows the coins. currentId links these steps: the request and
 * Bought both read it.
 */
#include "src/shop/store/CoinShopCoinPanel.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/platform/analytics/Statistics.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
#include "src/shop/purchase/CoinShopCondom.h"
#include "src/shop/store/CoinShopCoinCell.h"
#include "src/shop/store/CoinShopWindow.h"

namespace game {

void CoinShopCoinPanel::Awake() {
    root = engine::Handle<engine::GameObject>(TemplateChild(*GetGameObject(), "root"));
    Bus().Register(MessageDefine::Msg_ClickCoinShopCell, funmsg::Bind(this, &CoinShopCoinPanel::OnClickCell));
}

void CoinShopCoinPanel::OnDestroy() {
    Bus().Remove(MessageDefine::Msg_ClickCoinShopCell, funmsg::Bind(this, &CoinShopCoinPanel::OnClickCell));
}

void CoinShopCoinPanel::Start() {
    engine::GameObject* container = root.Get();
    if (!container) return;
    const auto& packs = GameData::GetInstance().CoinData;
    for (size_t i = 0; i < container->ChildCount(); ++i) {
        // Child 0 takes pack 1, child 1 pack 2. A child whose pack is missing from the table is
        // logged and stays without a cell.
        auto pack = packs.find(static_cast<int>(i + 1));
        if (pack == packs.end()) {
            engine::Log::Error("CoinShopCoinPanel: no coin pack " + std::to_string(i + 1) + " for child " +
                               std::to_string(i) + "; check config/coinconfig");
            continue;
        }
        auto* cell = container->Child(i)->AddComponent<CoinShopCoinCell>();
        cell->data = pack->second;
        cells.emplace_back(cell);
    }
}

void CoinShopCoinPanel::OnClickCell(const funmsg::Payload& data) {
    if (const int* id = PayloadAs<int>(data)) Buy(*id);
}

void CoinShopCoinPanel::Buy(int id) {
    const auto& packs = GameData::GetInstance().CoinData;
    auto pack = packs.find(id);
    if (pack == packs.end()) {
        engine::Log::Error("CoinShopCoinPanel: no coin pack " + std::to_string(id) + " to buy");
        return;
    }
    // Set before the cash test, so CurrentId() names the tapped pack even when the player is sent
    // to the cash section.
    currentId = id;
    // Exact cash is enough: at a price of 500, 500 goes on to the purchase and 499 leads to the
    // cash section.
    if (UserData::GetInstance().GetCash() < pack->second.price) {
        CoinShopWindow::GotoSection(ShopPageEnum::Cash);
        return;
    }
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Waiting, false);
    SendBuy();
}

void CoinShopCoinPanel::SendBuy() {
    // Must be taken before the request leaves, or the later check would have no earlier balances
    // to compare with.
    spend_ = LostSpend::Before();
    if (HttpNetWork* net = HttpNetWork::GetInstance())
        net->BuyCoin(currentId, NetCallback::Bind(this, &CoinShopCoinPanel::OnBuy));
}

void CoinShopCoinPanel::OnBuy(const NetResponse& response) {
    // An error with the network reachable leaves open whether the server took the cash, so the
    // balances are checked before anything is offered. Without a network the check is skipped and
    // the connection tip follows further down.
    if (response.IsError && HttpNetWork::isConnect) {
        CloseWaiting();
        // The retry keeps its own copy, so it buys the same pack even if currentId has changed by
        // then.
        const int id = currentId;
        // The check may answer after the panel is gone; the callbacks go through a handle and do
        // nothing in that case.
        engine::Handle<CoinShopCoinPanel> self(this);
        spend_.Check(
            self, response.Error,
            [self] {
                if (CoinShopCoinPanel* panel = self.Get()) panel->Bought();
            },
            [self, id] {
                // Starts over at Buy rather than SendBuy, so the cash is tested and the earlier
                // balances are taken again.
                if (CoinShopCoinPanel* panel = self.Get()) panel->Buy(id);
            });
        return;
    }
    CloseWaiting();
    if (response.IsError) {
        Tips::LostConnection();
        return;
    }
    std::string error;
    const std::optional<CoinShopCondom> reply = CoinShopCondom::Parse(response.Data, error);
    // The request got through, but the reply is unreadable or its code isn't the text "200".
    // Balances stay as they are and no coins are shown.
    if (!reply || reply->code != "200") {
        Tips::Notice(response.Error, Tips::Term("Continue"));
        return;
    }
    // A reply without data applies a default CoinShopData. This comes before Bought, so the
    // balances are handled before the pop-up opens.
    reply->data.value_or(CoinShopData{}).Apply("CoinShopCoinPanel", ServerBalances::Show::Later,
                                               ServerBalances::Show::Now, ServerBalances::Order::CashFirst);
    Bought();
}

// Reached from a good reply and from a lost purchase that turned out to have landed. The amount
// shown comes from the local table, not the reply; at() relies on Buy having found the id there.
void CoinShopCoinPanel::Bought() {
    const CoinConfig& pack = GameData::GetInstance().CoinData.at(currentId);
    Statistics::GA_SourceEvent(ResourceFlow::Sink, "cash", static_cast<float>(pack.price), "coinItem",
                               "buyCoin");
    const int amount = pack.real_num;
    AddCurrencyWindow::Open(CurrencyAnimType::Coin, amount);
}

}  // namespace game
