#pragma once

#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shop/purchase/StoreSale.h"
#include "src/shop/store/CashPackSale.h"

namespace game {

class CoinShopCashCell;
struct CoinShopData;
struct PurchaseRecord;

// The cash section of the shop page: the remove-ads item and one cell per cash pack, sold through the store
// by a StoreSale on the same object (one purchase at a time; only the seller whose own cell was tapped buys
// and answers). Each showing asks the sync service for the packs' server state ("Msg_RequestCashInfo") when
// logged in, and shows the content once it is in; a failed answer is asked again after kRetrySeconds while
// the section is visible, an answer while hidden is ignored. Cells are made once, on the first answer, and
// keep their pack; the double-first mark goes only with a verified purchase here.
//
// Listens from creation to destruction. Layout parts: "content" with the container "content/root" (child 0
// the remove-ads item with "btnBuy", child k pack k, child 6 shown only with remove-ads owned), "waiting";
// a CanvasGroup on this object; optional "btnRestore" and "btnLogin". Main thread.
class CoinShopCashPanel : public engine::Component {
public:
    static constexpr float kRetrySeconds = 1;
    static constexpr int kAdsCents = 199;
    static constexpr int kSixChild = 6;

    // The remove-ads sku: the same product on every channel.
    std::string adsIdentifier = "varnholt.verararo.free.game.android.ads.199";

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void OnClickAdsBtn();
    void OnClickCell(const funmsg::Payload& data);
    void OnCashInfo(const funmsg::Payload& data);
    // Layout control: the store restores the remove-ads product unless it is owned; a restored purchase is
    // verified and shown as a bought one.
    void OnClickRestore();
    // Layout control: log in again.
    void OnClickLogin();

    int CurrentId() const { return packs.CurrentId(); }
    const std::vector<engine::Handle<CoinShopCashCell>>& Cells() const { return packs.Cells(); }

private:
    void Show();
    void SetAdsButton(engine::GameObject& adsBtn);
    void PurchaseLogic(int id);
    void SetInteractable(bool on);
    StoreSale::Product AdsProduct() const;
    void OnVerified(const PurchaseRecord& entry, const CoinShopData& balances);
    void OnBuyAdsSuccess();

    CashPackSale packs{"CoinShopCashPanel"};
    engine::Handle<engine::GameObject> adsGo;
    engine::Handle<engine::GameObject> sixGo;
    engine::Handle<engine::Text> adsPrice;
    engine::Handle<engine::CanvasGroup> group;
    engine::Handle<StoreSale> sale;
    bool started = false;
    bool adsBound = false;
};

}  // namespace game
