/*
 * Runs the cash section on top of CashPackSale, which holds the pack cells, and adds the
 * remove-ads item. Show puts up the placeholder and asks for the packs, and OnCashInfo then either
 * retries or finishes the layout and reveals it. Packs and remove-ads go through the same
 * StoreSale, so both come back in OnVerified, where the sku tells them apart. GameData::isBuyAds
 * decides which of the two dependent children is visible.
 */
#include "src/shop/store/CoinShopCashPanel.h"

#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shop/purchase/StoreSale.h"
#include "src/shop/store/CashPackSale.h"

namespace game {

void CoinShopCashPanel::Awake() {
    engine::GameObject& self = *GetGameObject();
    group = engine::Handle<engine::CanvasGroup>(self.GetComponent<engine::CanvasGroup>());
    StoreSale::Seller part;
    // The store sale switches this section's controls through here.
    part.setControls = [this](bool on) { SetInteractable(on); };
    part.onVerified = [this](const PurchaseRecord& entry, const CoinShopData& balances) {
        OnVerified(entry, balances);
    };
    // Child 0 is the remove-ads item.
    StoreSale& seller = packs.Attach(self, "", 1, std::move(part));
    seller.SetNoBalanceSku(adsIdentifier);
    sale = engine::Handle<StoreSale>(&seller);
    // Optional controls: bound when the layout has them.
    if (self.FindChild("btnRestore")) BindPartButton(self, "btnRestore", [this] { OnClickRestore(); });
    if (self.FindChild("btnLogin")) BindPartButton(self, "btnLogin", [this] { OnClickLogin(); });
    Bus().Register(MessageDefine::Msg_ClickCashShopCell, funmsg::Bind(this, &CoinShopCashPanel::OnClickCell));
    Bus().Register(MessageDefine::Msg_RequestCashInfoComplete,
                   funmsg::Bind(this, &CoinShopCashPanel::OnCashInfo));
}

void CoinShopCashPanel::OnDestroy() {
    Bus().Remove(MessageDefine::Msg_ClickCashShopCell, funmsg::Bind(this, &CoinShopCashPanel::OnClickCell));
    Bus().Remove(MessageDefine::Msg_RequestCashInfoComplete,
                 funmsg::Bind(this, &CoinShopCashPanel::OnCashInfo));
}

// The first showing belongs to Start and the later ones to OnEnable. The flag makes an enable that
// comes before Start do nothing, so the first showing doesn't ask twice.
void CoinShopCashPanel::Start() {
    started = true;
    Show();
}

void CoinShopCashPanel::OnEnable() {
    if (started) Show();
}

// Without a login nothing is asked, and the placeholder stays up until an answer arrives.
void CoinShopCashPanel::Show() {
    packs.ShowWaiting();
    if (HttpNetWork::isLogin) packs.Ask();
}

void CoinShopCashPanel::OnCashInfo(const funmsg::Payload& data) {
    // Nothing is lost by dropping it: the next enable goes through Show, which asks afresh.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    switch (packs.TakeAnswer(data)) {
        case CashPackSale::Answer::Failed:
            // Invokes stop with the section hidden, so a hidden section asks no more.
            Invoke("RequestCashInfo", kRetrySeconds, [this] { packs.Ask(); });
            break;
        case CashPackSale::Answer::In:
            // Runs before the content is shown, so the remove-ads item and child kSixChild already
            // have their right state when the player sees them.
            Init();
            packs.ShowContent();
            break;
        case CashPackSale::Answer::Ignored:
            break;
    }
}

// The packs' cells are the shared sale's; child 0 and child kSixChild follow the remove-ads state.
void CoinShopCashPanel::Init() {
    engine::GameObject* container = packs.Container();
    if (!container) return;
    if (container->ChildCount() > 0) {
        engine::GameObject& ads = *container->Child(0);
        adsGo = engine::Handle<engine::GameObject>(&ads);
        ads.SetActive(!GameData::isBuyAds);
        SetAdsButton(ads);
    }
    // Packs start at child 1, so this child is also the place of pack 6. It is hidden while child
    // 0 is shown and the other way round, which keeps the number of visible items the same.
    if (container->ChildCount() > kSixChild) {
        sixGo = engine::Handle<engine::GameObject>(container->Child(kSixChild));
        sixGo.Get()->SetActive(GameData::isBuyAds);
    }
}

// The button is bound and its text looked up once, while the price is written on every call. A
// layout without that text leaves adsPrice empty, and the price is skipped.
void CoinShopCashPanel::SetAdsButton(engine::GameObject& adsBtn) {
    if (!adsBound) {
        BindPartButton(adsBtn, "btnBuy", [this] { OnClickAdsBtn(); });
        engine::GameObject* buy = adsBtn.FindChild("btnBuy");
        adsPrice =
            engine::Handle<engine::Text>(buy ? buy->GetComponentInChildren<engine::Text>(true) : nullptr);
        adsBound = true;
    }
    if (engine::Text* price = adsPrice.Get())
        price->SetText(GameData::GetInstance().GetItemPriceLocal(adsIdentifier));
}

void CoinShopCashPanel::OnClickCell(const funmsg::Payload& data) {
    // Another cash shop's cell: that seller buys and answers.
    if (std::optional<int> id = packs.OwnTap(data)) PurchaseLogic(*id);
}

void CoinShopCashPanel::PurchaseLogic(int id) {
    // Sell makes the same test, but here it also keeps the tip below from appearing during a
    // running purchase.
    if (SDKManager::purchasing) return;
    // The switch is asked only on this channel, since && stops at the first false; other channels
    // go straight to the sale.
    if (GameData::GetInstance().GetChannel() == AppChannel::KESTA &&
        !SDKManager::SwitchState("pay_estimate")) {
        Tips::PaymentUnavailable();
        return;
    }
    packs.Sell(id);
}

// Shared by buying and restoring, so both come back with the sku OnVerified looks for. It is not
// consumable, unlike the packs, because it is owned once and can be restored.
StoreSale::Product CoinShopCashPanel::AdsProduct() const {
    StoreSale::Product product;
    product.identifier = adsIdentifier;
    product.amount = kAdsCents;
    product.consumable = 0;
    return product;
}

void CoinShopCashPanel::OnClickAdsBtn() {
    StoreSale* seller = sale.Get();
    if (SDKManager::purchasing || !seller) return;
    seller->Sell(AdsProduct());
}

void CoinShopCashPanel::OnClickRestore() {
    StoreSale* seller = sale.Get();
    if (GameData::isBuyAds || !seller) return;
    seller->Restore(AdsProduct());
}

// Does nothing when the object has no CanvasGroup.
void CoinShopCashPanel::SetInteractable(bool on) {
    if (engine::CanvasGroup* g = group.Get()) g->SetInteractable(on);
}

void CoinShopCashPanel::OnVerified(const PurchaseRecord& entry, const CoinShopData&) {
    // Restored purchases take this branch too. A pack goes to Granted, which would find no cell
    // for the remove-ads sku.
    if (entry.identifier == adsIdentifier) {
        OnBuyAdsSuccess();
    } else {
        packs.Granted(entry);
    }
}

void CoinShopCashPanel::OnBuyAdsSuccess() {
    Tips::Notice(Tips::Term("RESTORE_success"), Tips::Term("Continue"));
    SetShown(adsGo, false);
    SetShown(sixGo, true);
    // The swap above changes only what is visible now; Init reads this flag, and without it the
    // next good answer would bring the item back.
    GameData::isBuyAds = true;
}

void CoinShopCashPanel::OnClickLogin() { Bus().RunListener(MessageDefine::Msg_ReLogin); }

}  // namespace game
