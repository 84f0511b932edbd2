/*
 * Takes one store offer from the tap on its buy button to the last reward pop-up, and runs its
 * countdown. OnClickBuy starts the StoreSale through Buy and keeps a copy of the offer; the sale
 * then calls back into OnStage and OnVerified. OnVerified grants the item and starts the reward
 * chain, which OnRewardAnimOver moves on. Meanwhile isPurchasing blocks further taps and holds the
 * countdown, and PurchaseDataCache::curPayIdentifier ties the animation messages to the offer
 * being paid for.
 */
#include "src/rewards/gifts/offers/OfferSale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "src/data/player/TimeManager.h"
#include "src/data/tables/GameData.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/store/PurchaseDataCache.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/util/GameUtil.h"

namespace game {

namespace {

constexpr const char* kPaidSound = "wheel_get_normal";
// The chain step that shows the item. OnVerified lists coins, cash and item, so counted from 0 the
// item is 2; reordering that list means changing this number.
constexpr int kItemStep = 2;

// "Christmas_pack_" or "value_pack_" and the identifier's price tier.
std::string TierEvent(const char* prefix, const std::string& identifier) {
    const char* tier = identifier.find("9999") != std::string::npos   ? "9999"
                       : identifier.find("1999") != std::string::npos ? "1999"
                                                                      : "999";
    return std::string(prefix) + tier;
}

}  // namespace

int OfferSale::Cents(const std::string& price) {
    const char* begin = price.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // strtod has to use up the whole text, so "4.99 USD" and "$4.99" are both turned down. The 1e6
    // ceiling keeps the result at 100000000 cents or less, which fits an int.
    if (price.empty() || end != begin + price.size() || !std::isfinite(value) || value < 0 || value > 1e6) {
        engine::Log::Error("OfferSale: the price \"" + price +
                           "\" is not an amount; the store is asked for 0");
        return 0;
    }
    // Most decimal prices have no exact double, so a product just under 499 would become 498 if it
    // were cut off instead of rounded.
    return static_cast<int>(std::lround(value * 100));
}

std::string OfferSale::KindPart(int itemId) {
    if (itemId < 200) return "bow_";
    if (itemId <= 300) return "arrow_";
    return "sight_";
}

std::string OfferSale::PackEvent(GiftType type, const std::string& identifier, int itemId,
                                 const std::string& price) {
    switch (type) {
        case GiftType::NormalGift:
            return TierEvent("value_pack_", identifier);
        case GiftType::TheamGift:
            return TierEvent("Christmas_pack_", identifier);
        case GiftType::DailyGift:
            // Leaves the switch for the event built from kind and price: item 250 at "4.99" gives
            // "pack_arrow_499".
            break;
    }
    return "pack_" + KindPart(itemId) + std::to_string(Cents(price));
}

std::string OfferSale::LoseGiftEvent(int itemId, const std::string& price) {
    const int cents = Cents(price);
    return "offer_" + KindPart(itemId) + (cents == 99 ? "099" : std::to_string(cents));
}

bool OfferSale::Buy(StoreSale& sale, const std::string& identifier, const std::string& price,
                    const PurchaseJournal::Grant& grant) {
    if (SDKManager::purchasing) return false;
    if (GameData::GetInstance().GetChannel() == AppChannel::KESTA &&
        !SDKManager::SwitchState("pay_estimate")) {
        Tips::PaymentUnavailable();
        return false;
    }
    StoreSale::Product product;
    product.identifier = identifier;
    product.amount = Cents(price);
    product.consumable = 1;
    product.grant = grant;
    return sale.Sell(product);
}

void OfferSale::Attach(engine::GameObject& owner) {
    StoreSale* sale = owner.GetComponent<StoreSale>();
    if (!sale) sale = owner.AddComponent<StoreSale>();
    sale_ = engine::Handle<StoreSale>(sale);
    StoreSale::Seller seller;
    // Both callbacks hold `this`, so this object must stay in place for as long as the StoreSale
    // can call them.
    seller.onVerified = [this](const PurchaseRecord& entry, const CoinShopData&) { OnVerified(entry); };
    seller.onStage = [this](StoreSale::Stage stage) { OnStage(stage); };
    seller.rollCash = true;
    seller.rollCoin = true;
    seller.busyAtTap = true;
    sale->SetSeller(std::move(seller));
}

void OfferSale::OnClickBuy(const SpecialData& offer) {
    StoreSale* sale = sale_.Get();
    if (!sale || isPurchasing) return;
    const PurchaseJournal::Grant grant{offer.item_id, offer.purchase_id, offer.cash, offer.coin};
    if (!Buy(*sale, offer.identifier, offer.price, grant)) return;
    // Kept as a copy, so the event, the balances shown and the identifier check follow the offer
    // as tapped, even if the view's record changes later.
    offer_ = offer;
    isPurchasing = true;
}

bool OfferSale::FollowStage(StoreSale::Stage stage, bool& purchasing) {
    switch (stage) {
        case StoreSale::Stage::Paid:
            UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT, MicData{kPaidSound, false});
            // The sale still has to be verified, so `purchasing` stays set and further taps stay
            // blocked.
            return false;
        case StoreSale::Stage::PayFailed:
            PurchaseDataCache::curPayIdentifier.clear();
            break;
        case StoreSale::Stage::Refused:
            break;
        case StoreSale::Stage::Contact:
            purchasing = false;
            return true;
    }
    purchasing = false;
    return false;
}

void OfferSale::OnStage(StoreSale::Stage stage) {
    if (FollowStage(stage, isPurchasing) && onContact) onContact();
}

void OfferSale::OnVerified(const PurchaseRecord& entry) {
    if (!offer_) return;
    const SpecialData offer = *offer_;
    Statistics::GA_DesignEvent(PackEvent(type, offer.identifier, offer.item_id, offer.price));
    SDKManager::CountPaySpecial(offer.identifier, static_cast<float>(Cents(offer.price)) / 100.0f);
    GameData& data = GameData::GetInstance();
    data.AddItem(entry.item_id, 1, true);
    data.RefreshAndUpdateItemTable();
    chain_.Start({{RewardData::kCoin, offer.coin}, {RewardData::kCash, offer.cash}, {offer.item_id, 1}},
                 [this] {
                     PurchaseDataCache::curPayIdentifier.clear();
                     if (onDone) onDone();
                 });
}

void OfferSale::OnRewardAnimOver() {
    // Several views can hear the same animation message. Only the one whose chain is running, and
    // whose offer is the one being paid for, may move on.
    if (!chain_.Running() || !offer_ || PurchaseDataCache::curPayIdentifier != offer_->identifier) return;
    const int before = chain_.step();
    chain_.OnRewardAnimOver();
    // Acts just once, on the move to the item step; a message that leaves the step unchanged must
    // not announce the item again.
    if (before == chain_.step() || chain_.step() != kItemStep) return;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_SpecialStateChange);
    isPurchasing = false;
    if (onItemShown) onItemShown();
}

bool OfferSale::Tick(const SpecialData& offer, engine::Text* timeTxt) {
    if (isPurchasing) return true;
    count += engine::Time::DeltaTime();
    if (count < 1) return true;
    // Keeps the part beyond the second, so 1.02 leaves 0.02 and the steps do not drift.
    count -= 1;
    const double since = engine::Time::RealtimeSinceStartup() - TimeManager::ServerSetSpecialMoment;
    // reset_time counts from ServerSetSpecialMoment: with 100 there and 40.3 s gone, 59.7 is left
    // and shows as 60. Rounding up keeps the offer alive until its time has fully run out.
    const int64_t remaining = std::max<int64_t>(0, static_cast<int64_t>(std::ceil(offer.reset_time - since)));
    if (timeTxt) timeTxt->SetText(GameUtil::ConvertToTimeStrDHM(remaining));
    return remaining > 0;
}

}  // namespace game
