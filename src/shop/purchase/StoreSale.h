#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/records/PurchaseRecord.h"
#include "src/data/replies/NetResponse.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shop/purchase/CoinShopCondom.h"
#include "src/shop/purchase/PurchaseJournal.h"

namespace game {

// The selling sequence of a store product, one per seller (the component on a selling window or panel).
// A tap while any store purchase runs does nothing. Otherwise the sale marks itself, hands the product to
// SDKManager::Buy and answers only the store result of its own sku while marked, so with several sellers
// alive only the tapped one acts. A failure shows "Purchase failed!". A payment is journaled first and then
// verified by the server with this purchase's own receipt and order id:
//   transport failure  the entry stays; "Retry" (the same request, no store call) or "Contact us";
//   "200"              the entry goes; the balances the reply has replace the local ones (one it leaves
//                      out is kept and asked for afresh); the seller shows its reward;
//   "13", "14"         (duplicate order, verification failed) the entry goes; the reply's text is shown;
//   any other code     the entry stays for the restore after the next login; the reply's text is shown.
// The verification goes out once the journal write has an outcome, also a failed one: holding it back
// would strand a paid purchase, and the entry kept in memory is written with the journal's next change.
// Main thread.
class StoreSale : public engine::Component {
public:
    struct Product {
        std::string identifier;  // the sku
        std::string proName;
        std::string proDesc;
        int amount = 0;                // price in cents
        int consumable = 1;            // 0 for a product bought once (remove-ads)
        PurchaseJournal::Grant grant;  // grant.item_id also goes to the store
    };
    // What a seller may follow of its sale besides the reward: the store refused or the player cancelled;
    // the payment is journaled and its verification asked for; the server answered with a code other than
    // "200"; the player chose "Contact us" after a failed verification.
    enum class Stage { PayFailed, Paid, Refused, Contact };
    // The seller's part. Every member may be empty.
    struct Seller {
        std::function<void(bool interactable)> setControls;
        // After "200", once both balances are stored: the seller's reward display and analytics.
        std::function<void(const PurchaseRecord& entry, const CoinShopData& balances)> onVerified;
        // The cash balance is stored with UIChangeNow false, for a reward pop-up to roll the counter.
        bool rollCash = true;
        // The same for the coin balance.
        bool rollCoin = false;
        // The busy overlay goes up at the tap (a failed or cancelled payment takes it down), not only once
        // the store has been paid.
        bool busyAtTap = false;
        // False: the reply's balances are neither read nor stored, and onVerified hears default ones.
        bool storeBalances = true;
        // Each stage as it happens; a failed payment is told before "Purchase failed!" shows.
        std::function<void(Stage stage)> onStage{};
    };

    static constexpr const char* kDuplicateOrder = "13";
    static constexpr const char* kVerificationFailed = "14";

    void SetSeller(Seller seller) { seller_ = std::move(seller); }
    // The product that grants no currency (remove-ads): its reply's balances are not stored.
    void SetNoBalanceSku(std::string sku) { noBalanceSku_ = std::move(sku); }
    // False, with nothing done, while a store purchase runs.
    bool Sell(const Product& product);
    // Asks the store to restore a product bought once. The store answers, if it has the purchase, as it
    // answers a payment, and this sale then journals and verifies it as its own; the controls stay live,
    // as a store without the purchase sends nothing. False, with nothing done, while a purchase runs.
    bool Restore(const Product& product);
    bool Marked() const { return selling_.Get() == this; }

    void Awake() override;
    void OnDestroy() override;

    void OnPaySuccess(const funmsg::Payload& payload);
    void OnPayFailed(const funmsg::Payload& payload);

private:
    void Mark(const Product& product);
    bool Mine(const funmsg::Payload& payload) const;
    void Controls(bool interactable);
    void Verify(const PurchaseRecord& entry);
    void OnVerification(const PurchaseRecord& entry, const NetResponse& response);
    void OfferRetry(const PurchaseRecord& entry);
    void Tell(Stage stage);

    Seller seller_;
    Product product_;
    std::string noBalanceSku_;
    // The seller of the store purchase under way: a new sale takes the mark from a seller whose purchase
    // ended without its own result, so one payment is never answered twice.
    static inline engine::Handle<StoreSale> selling_;
};

}  // namespace game
