#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/cache/SpecialDataList.h"
#include "src/rewards/gifts/RewardAnimChain.h"
#include "src/shop/purchase/StoreSale.h"

namespace game {

// The offer kind that names a store offer's analytics event; each offer view's layout sets its own.
enum class GiftType { TheamGift = 0, NormalGift = 1, DailyGift = 2 };

// The store sale of a store offer, shared by the offer window and the shop's offer panels, through the
// StoreSale on the view's object (only the view tapped answers its payment). `isPurchasing` runs from the
// tap to a store failure, a refusal, "Contact us" or the item pop-up. A verified purchase grants the item
// and the reply's balances, then shows the coins, the cash and the item in turn (the view forwards its
// "Msg_RewardAnimOver" to OnRewardAnimOver). Held by the view; main thread.
class OfferSale {
public:
    // A price text with a point ("4.99") in whole cents, rounded to the nearest (499); 0, logged, for a
    // text that is not a price.
    static int Cents(const std::string& price);
    // "bow_" below 200, "arrow_" up to 300, else "sight_" (200 and 300 count as arrows here).
    static std::string KindPart(int itemId);
    // The design event of a verified store offer, by the view's kind.
    static std::string PackEvent(GiftType type, const std::string& identifier, int itemId,
                                 const std::string& price);
    // The design event of a verified lose gift: "offer_", the kind, and the price in cents ("099" for
    // "0.99").
    static std::string LoseGiftEvent(int itemId, const std::string& price);
    // The tap rule of every offer: false, with nothing started, while a store purchase runs, or on the
    // partner channel KESTA with the "pay_estimate" switch off (the player is told so). Otherwise the
    // purchase of `identifier` at `price` starts through `sale`.
    static bool Buy(StoreSale& sale, const std::string& identifier, const std::string& price,
                    const PurchaseJournal::Grant& grant);

    // What every offer view does at a stage of its sale: the sound once the payment is journaled, and the
    // end of `purchasing` at a store failure, a refusal and "Contact us". True for "Contact us", which each
    // view follows with its own closing.
    static bool FollowStage(StoreSale::Stage stage, bool& purchasing);

    GiftType type = GiftType::DailyGift;
    bool isPurchasing = false;
    float count = 1;  // seconds towards the next countdown step; 1 makes the first frame a step
    std::function<void()> onItemShown;  // the item pop-up opens ("Msg_SpecialStateChange" is sent)
    std::function<void()> onDone;       // after the last pop-up
    std::function<void()> onContact;    // "Contact us" after a failed verification

    // The StoreSale on `owner`, made when missing.
    void Attach(engine::GameObject& owner);
    // The buy button, for `offer`; nothing while this view's purchase runs.
    void OnClickBuy(const SpecialData& offer);
    void OnRewardAnimOver();
    // Once a frame: the offer's countdown (standing still while a purchase runs) steps once a second and
    // shows the time left in `timeTxt`. False once the offer is over.
    bool Tick(const SpecialData& offer, engine::Text* timeTxt);

private:
    void OnStage(StoreSale::Stage stage);
    void OnVerified(const PurchaseRecord& entry);

    engine::Handle<StoreSale> sale_;
    std::optional<SpecialData> offer_;
    RewardAnimChain chain_;
};

}  // namespace game
