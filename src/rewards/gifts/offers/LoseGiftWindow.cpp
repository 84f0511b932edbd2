/*
 * Sells a single item through the StoreSale component on the window's own object. Awake wires the
 * buttons and the sale callbacks, OnEnter shows the gift in `sData`, and OnClickBuy starts a
 * purchase. The sale then reports back through OnStage and OnVerified, the latter granting the
 * item and opening the item pop-up. `isPurchasing` blocks a second purchase and `closing_` a
 * second close.
 */
#include "src/rewards/gifts/offers/LoseGiftWindow.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/data/cache/RewardData.h"
#include "src/data/tables/GameData.h"
#include "src/platform/analytics/AnalyticsSink.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/gifts/GetItemWindow.h"
#include "src/rewards/gifts/offers/OfferSale.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

// Seconds from entry until the preview camera gets its render texture.
constexpr float kDelaySetSeconds = 0.01f;

}  // namespace

void LoseGiftWindow::Awake() {
    DialogWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    if (engine::GameObject* bg = TemplateChild(root, "Bg")) preview.Bind(*bg);
    BindButton("btnClose", [this] { OnClickClose(); });
    BindButton("Bg/btnBuy", [this] { OnClickBuy(); });
    // An existing StoreSale is reused, so the object doesn't end up with two.
    StoreSale* sale = root.GetComponent<StoreSale>();
    if (!sale) sale = root.AddComponent<StoreSale>();
    sale_ = engine::Handle<StoreSale>(sale);
    StoreSale::Seller seller;
    seller.onVerified = [this](const PurchaseRecord&, const CoinShopData&) { OnVerified(); };
    seller.onStage = [this](StoreSale::Stage stage) { OnStage(stage); };
    seller.busyAtTap = true;
    seller.storeBalances = false;  // the offer carries no currency
    sale->SetSeller(std::move(seller));
}

void LoseGiftWindow::OnDestroy() {
    preview.Release();
    BaseWindow::OnDestroy();
}

void LoseGiftWindow::OnEnter() {
    DialogWindow::OnEnter();
    // A window closed into the cache can be entered again; with the flag still set from last time,
    // Close would do nothing.
    closing_ = false;
    Invoke("DelaySet", kDelaySetSeconds, [this] { preview.DelaySet(); });
    if (!sData) {
        engine::Log::Error("LoseGiftWindow: opened without a lose gift; nothing to show");
        return;
    }
    preview.Init(OfferLook::Of(*sData));
}

void LoseGiftWindow::Update() { preview.Turn(); }

void LoseGiftWindow::OnClickClose() { Close(true); }

void LoseGiftWindow::Close(bool destroy) {
    // The first close decides whether the window is destroyed: after the Close(false) of a
    // verified purchase, a tap on the close button returns here and the window stays cached.
    if (closing_) return;
    closing_ = true;
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, destroy);
}

void LoseGiftWindow::OnClickBuy() {
    StoreSale* sale = sale_.Get();
    if (!sData || !sale || isPurchasing) return;
    // The flag is set only when Buy reports true, so after a refused start the button still works.
    if (OfferSale::Buy(*sale, sData->identifier, sData->price,
                       PurchaseJournal::Grant{sData->item_id, "", 0, 0}))
        isPurchasing = true;
}

void LoseGiftWindow::OnStage(StoreSale::Stage stage) {
    if (OfferSale::FollowStage(stage, isPurchasing)) Close(false);
}

void LoseGiftWindow::OnVerified() {
    // Cleared ahead of the sData check, so a missing gift can't leave the buy button blocked.
    isPurchasing = false;
    if (!sData) return;
    // A copy, because the pop-up callback below captures the gift and must not depend on sData or
    // on this window.
    const LoseGiftData gift = *sData;
    // Straight to the analytics service: the lose gift's event skips the test-device check.
    AnalyticsSink::Instance().DesignEvent(OfferSale::LoseGiftEvent(gift.item_id, gift.price));
    // Cents over 100 gives the amount as a decimal: 499 cents are counted as 4.99.
    SDKManager::CountPaySpecial(gift.identifier, static_cast<float>(OfferSale::Cents(gift.price)) / 100.0f);
    GameData& data = GameData::GetInstance();
    data.AddItem(gift.item_id, 1, true);
    data.RefreshAndUpdateItemTable();
    Close(false);
    if (UIManager* ui = UIManager::Instance()) {
        ui->Show(UIWindowName::GetItem, false, [gift](BaseWindow* window) {
            // The reward is set only if the window shown really is a GetItemWindow; the cast gives
            // null for another type.
            if (auto* item = dynamic_cast<GetItemWindow*>(window)) item->reward = RewardData(gift.item_id, 1);
        });
    }
}

}  // namespace game
