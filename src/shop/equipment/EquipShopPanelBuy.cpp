// The buying of the current category from an equipment tab: Rare for cash with one request, Epic and Legend
// through the store, journaled before the server verifies them.
#include <string>

#include "engine/core/GameObject.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/EquipQuality.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/equipment/EquipShopItemCell.h"
#include "src/shop/equipment/EquipShopPanel.h"
#include "src/shop/equipment/EquipShopWindow.h"
#include "src/shop/purchase/CoinShopCondom.h"
#include "src/shop/purchase/StoreSale.h"

namespace game {

// Puts the StoreSale on the panel's own object and gives it the callback that delivers a verified
// purchase. It has to run before the first store tap, because PurchaseLogic does nothing for those
// qualities while sale_ is empty.
void EquipShopPanel::SetUpStoreSale() {
    StoreSale* sale = GetGameObject()->AddComponent<StoreSale>();
    StoreSale::Seller seller;
    seller.onVerified = [this](const PurchaseRecord& entry, const CoinShopData&) { OnStorePurchaseVerified(entry); };
    seller.busyAtTap = true;
    seller.storeBalances = false;
    sale->SetSeller(std::move(seller));
    sale_ = engine::Handle<StoreSale>(sale);
}

void EquipShopPanel::OnClickBuy() { PurchaseLogic(); }

void EquipShopPanel::PurchaseLogic() {
    // A quality above Legend is treated as Legend.
    const int quality = std::min(static_cast<int>(cateData.quality), static_cast<int>(EquipQuality::Legend));
    if (quality == static_cast<int>(EquipQuality::Rare)) {
        // Cash equal to the price is enough; with less, the cash shop opens and no request goes
        // out.
        if (UserData::GetInstance().GetCash() < ProjectConst::RarePrice) {
            if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::GotoCashShop);
            return;
        }
        ShowBusy(true);
        SendCashPurchase();
        return;
    }
    // A quality below Epic that is not Rare has nothing to buy here.
    if (quality < static_cast<int>(EquipQuality::Epic)) return;
    StoreSale* sale = sale_.Get();
    // One store purchase at a time: a tap while another is under way is dropped.
    if (!sale || SDKManager::purchasing) return;
    const bool legendary = quality == static_cast<int>(EquipQuality::Epic);
    StoreSale::Product product;
    product.identifier = legendary ? tab_.legendaryProduct : tab_.epicProduct;
    product.amount = legendary ? tab_.legendaryCents : tab_.epicCents;
    product.proName = cateData.name;
    product.proDesc = "Get a " + cateData.name;
    product.consumable = 1;
    // The id travels with the sale, so the delivery reads it from the record and does not depend
    // on what cateData holds by then.
    product.grant.item_id = cateData.id;
    sale->Sell(product);
}

void EquipShopPanel::SendCashPurchase() {
    // Taken anew before each request, the resend included, because OnBuySuccess uses it to judge a
    // failed answer to that same request.
    rareSpend_ = LostSpend::Before();
    if (HttpNetWork* net = HttpNetWork::GetInstance())
        net->BuyEquipCash(cateData.id, NetCallback::Bind(this, &EquipShopPanel::OnBuySuccess));
}

void EquipShopPanel::OnBuySuccess(const NetResponse& response) {
    ShowBusy(false);
    // The callbacks below can run later, when the panel may be gone, so they hold a handle and
    // look it up.
    engine::Handle<EquipShopPanel> self(this);
    if (response.IsError) {
        // An error does not prove that nothing was bought: the first callback finishes the
        // purchase without another request, the second sends the request again.
        rareSpend_.Check(
            self, response.Error,
            [self] {
                if (EquipShopPanel* panel = self.Get()) panel->RareBought();
            },
            [self] {
                EquipShopPanel* panel = self.Get();
                if (!panel) return;
                ShowBusy(true);
                panel->SendCashPurchase();
            },
            nullptr, Tips::RetryOn::Right);
        return;
    }
    std::string error;
    const std::optional<CoinShopCondom> reply = CoinShopCondom::Parse(response.Data, error);
    if (!reply || reply->code != "200") {
        Tips::Single(response.Error, "Continue", nullptr);
        return;
    }
    // The cash after the purchase is the reply's; only a reply without it has the price taken off here.
    if (!reply->data.value_or(CoinShopData{}).Apply("EquipShopPanel", ServerBalances::Show::Skip,
                                                    ServerBalances::Show::Now)) {
        UserData& user = UserData::GetInstance();
        user.SetCash(user.GetCash() - ProjectConst::RarePrice, true);
    }
    RareBought();
}

// Shared by the good reply and the error path's first callback. It does not touch the cash, which
// OnBuySuccess settles before calling it on a good reply.
void EquipShopPanel::RareBought() {
    Statistics::GA_DesignEvent(tab_.rareEvent);
    GameData::GetInstance().AddItem(cateData.id, 1, false);
    PurchaseRefresh();
}

void EquipShopPanel::OnStorePurchaseVerified(const PurchaseRecord& entry) {
    // Decided by the product in the record; an identifier other than the tab's legendary one
    // counts as epic.
    const bool legendary = entry.identifier == tab_.legendaryProduct;
    Statistics::GA_DesignEvent(legendary ? tab_.legendaryEvent : tab_.epicEvent);
    // The tab holds cents, and the amount is passed on in whole units: 499 cents become 4.99.
    SDKManager::CountPaySpecial(entry.identifier,
                                static_cast<float>(legendary ? tab_.legendaryCents : tab_.epicCents) / 100.0f);
    GameData::GetInstance().AddItem(entry.item_id, 1, false);
    PurchaseRefresh();
}

// Called after AddItem, so that the cells and the window's owned count are refreshed with the new
// item already added.
void EquipShopPanel::PurchaseRefresh() {
    DealDatas();
    // Stops at the shorter list: with 12 cells and 9 entries, cells 9 to 11 stay as they are.
    for (size_t i = 0; i < allCells.size() && i < allDatas.size(); ++i) {
        if (EquipShopItemCell* cell = allCells[i].Get()) {
            PointCell(*cell, allDatas[i], static_cast<int>(i));
            cell->Refresh();
        }
    }
    CurrentChangeInit();
    if (EquipShopWindow* host = pWindow.Get()) host->FreshOwnNum();
}

}  // namespace game
