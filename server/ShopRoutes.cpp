// Currencies: spending, the coin shop, and store purchases of cash, equipment, store offers and lose gifts.
#include <openssl/evp.h>

#include "engine/core/Log.h"
#include "server/Rewards.h"
#include "server/Routes.h"
#include "src/data/tables/ProjectConst.h"

namespace server {

namespace {

using nlohmann::json;

constexpr int64_t kMaxAmount = 1000000000;

// An order id redeems a purchase, so the log names it by the first bytes of its SHA-256 only: enough to
// match two lines of one order, nothing to credit it with.
std::string OrderDigest(const std::string& orderId) {
    unsigned char hash[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(orderId.data(), orderId.size(), hash, &length, EVP_sha256(), nullptr))
        return "(no digest)";
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "sha256:";
    for (unsigned int i = 0; i < 8 && i < length; ++i) {
        text += kHex[hash[i] >> 4];
        text += kHex[hash[i] & 15];
    }
    return text;
}

[[noreturn]] void RefuseCreditedOrder(GameCall& call, const std::string& orderId) {
    call.Refuse(result::kDuplicateOrder, "order " + OrderDigest(orderId) + " was credited before");
}

json DecreaseCurrency(GameCall& call) {
    const int64_t type = call.Int("type", 0, 1);
    call.Pay(type == 0 ? Currency::Coin : Currency::Cash, call.Int("count", 0, kMaxAmount));
    return call.Balances();
}

json BuyCoin(GameCall& call) {
    const CoinPack* pack = call.Data().CoinPackById(static_cast<int>(call.Int("purchase_id", 0, kMaxAmount)));
    if (!pack) call.Refuse(result::kBadUpload, "no such coin pack");
    call.Pay(Currency::Cash, pack->cashPrice);
    call.Me().coin += pack->coins;
    return call.Balances();
}

// The receipt of the desktop store stand-in: {"orderId", "productId", "simulated": true}, embedded as an
// object or sent as its text. Anything else is a real store's receipt, which this server cannot verify.
struct TestReceipt {
    std::string orderId;
    std::string productId;
};

std::optional<TestReceipt> ReadTestReceipt(const GameCall& call) {
    auto sent = call.Body().find("receipt");
    if (sent == call.Body().end() || sent->is_null()) call.Refuse(result::kBadUpload, "no \"receipt\"");
    const json receipt = sent->is_string() ? ParseOutsideJson(sent->get<std::string>()) : *sent;
    if (!receipt.is_object()) return std::nullopt;
    auto simulated = receipt.find("simulated");
    if (simulated == receipt.end() || *simulated != true) return std::nullopt;
    auto order = receipt.find("orderId");
    auto product = receipt.find("productId");
    if (order == receipt.end() || product == receipt.end() || !order->is_string() || !product->is_string() ||
        order->get<std::string>().empty()) {
        return std::nullopt;
    }
    return TestReceipt{order->get<std::string>(), product->get<std::string>()};
}

constexpr const char* kDoubledPack = "cashPackDoubled";
constexpr const char* kRemoveAds = "removeAds";
constexpr const char* kCareerBonus = "careerBonus";

bool IsCareerBonus(const GameCall& call, const std::string& product) {
    return product == call.Data().Text("/mystery/bonusProduct");
}

// The career bonus, once per order: it grants no currency and opens the bonus claims from then on.
json CreditCareerBonus(GameCall& call, const std::string& orderId, const std::string& product) {
    if (!call.Store().AddOrder(orderId, call.Me().id, product, 0, call.Now())) {
        RefuseCreditedOrder(call, orderId);
    }
    call.Store().Claim(call.Me().id, kCareerBonus, "owned", call.Now());
    call.Me().payUser = true;
    engine::Log::Info("Game server: test purchase of the career bonus for player " + call.Me().userId);
    return call.Balances();
}

bool IsRemoveAds(const GameCall& call, const std::string& product) {
    return product == call.Data().Text("/cashShop/removeAds");
}

// The pack's next purchase grants twice its cash.
bool DoubleFirst(GameCall& call, const CashPackInfo& pack) {
    return call.Data().Bool("/cashShop/doubleFirst") &&
           !call.Store().Claimed(call.Me().id, kDoubledPack, std::to_string(pack.id));
}

// Credits one accepted order once: a cash pack's cash, twice that on the pack's first purchase while the
// double-first offer runs; the remove-ads product grants no currency and is owned from then on.
json Credit(GameCall& call, const std::string& orderId, const std::string& product,
            const CashPackInfo* pack) {
    Player& me = call.Me();
    const std::string packKey = pack ? std::to_string(pack->id) : std::string();
    int64_t cash = 0;
    if (pack) cash = DoubleFirst(call, *pack) ? pack->cash * 2 : pack->cash;
    if (!call.Store().AddOrder(orderId, me.id, product, cash, call.Now())) {
        RefuseCreditedOrder(call, orderId);
    }
    call.Store().Claim(me.id, pack ? kDoubledPack : kRemoveAds, pack ? packKey : "owned", call.Now());
    me.cash += cash;
    me.payUser = true;
    engine::Log::Info("Game server: test purchase of " + product + " (" + std::to_string(cash) +
                      " cash) for player " + me.userId);
    return call.Balances();
}

void RequireTestPurchases(GameCall& call) {
    if (!call.Options().acceptTestPurchases) {
        call.Refuse(result::kVerificationFailed,
                    "store receipts cannot be verified here (start the server with --accept-test-purchases "
                    "to take the desktop store's simulated ones)");
    }
}

// The equipment tabs' store products: the kind they sell (category id / 100) and the quality.
struct EquipProduct {
    const char* id;
    int kind;
    int quality;
};
constexpr EquipProduct kEquipProducts[] = {
    {game::ProjectConst::LegendBow, 1, 3},   {game::ProjectConst::EpicBow, 1, 4},
    {game::ProjectConst::LegendArrow, 2, 3}, {game::ProjectConst::EpicArrow, 2, 4},
    {game::ProjectConst::LegendSight, 3, 3}, {game::ProjectConst::EpicSight, 3, 4},
};

const EquipProduct* EquipProductOf(const std::string& productId) {
    for (const EquipProduct& p : kEquipProducts)
        if (productId == p.id) return &p;
    return nullptr;
}

// One card of `category` for an accepted order, once per order.
json CreditCard(GameCall& call, const std::string& orderId, const std::string& product, int category) {
    if (!call.Store().AddOrder(orderId, call.Me().id, product, 0, call.Now())) {
        RefuseCreditedOrder(call, orderId);
    }
    Reward reward;
    reward.cards.push_back({category, 1});
    Grant(call, reward);
    call.Me().payUser = true;
    engine::Log::Info("Game server: test purchase of " + product + " (category " + std::to_string(category) +
                      ") for player " + call.Me().userId);
    return call.Balances();
}

// One card of the paid category (item_id); the category must be of the product's kind and quality.
json CreditEquipment(GameCall& call, const std::string& orderId, const EquipProduct& product) {
    const int category = static_cast<int>(call.Int("item_id", 0, 999));
    const CategoryInfo* info = call.Data().Category(category);
    if (!info || category / 100 != product.kind || info->quality != product.quality) {
        call.Refuse(result::kVerificationFailed,
                    std::string(product.id) + " does not sell category " + std::to_string(category));
    }
    return CreditCard(call, orderId, product.id, category);
}

// ---- Lose gifts: the one-item offer after a lost online match, taken from economy "/loseGifts" in turn by
// the player's losses. Every offer made is remembered (claim "loseGift", product "/" item), so its purchase,
// or the restore of a purchase whose answer was lost, is sold only to a player it was offered to.

constexpr const char* kLoseGiftOffered = "loseGift";

std::string LoseGiftKey(const std::string& product, int item) { return product + "/" + std::to_string(item); }

bool IsLoseGift(GameCall& call, const std::string& product) {
    for (const json& gift : call.Data().Rule("/loseGifts"))
        if (gift.at("identifier") == product) return true;
    return false;
}

json LoseGift(GameCall& call) {
    const json& gifts = call.Data().Rule("/loseGifts");
    const Player& me = call.Me();
    if (me.losses == 0 || gifts.empty()) {
        return {{"popup", false}, {"item_id", 0}, {"original_price", ""}, {"price", ""},
                {"discount", ""}, {"frame", 1},   {"identifier", ""}};
    }
    json gift = gifts.at(static_cast<size_t>(me.losses - 1) % gifts.size());
    call.Store().Claim(me.id, kLoseGiftOffered,
                       LoseGiftKey(gift.at("identifier").get<std::string>(), gift.at("item_id").get<int>()),
                       call.Now());
    gift["popup"] = true;
    return gift;
}

json CreditLoseGift(GameCall& call, const std::string& orderId, const std::string& product) {
    const int item = static_cast<int>(call.Int("item_id", 0, 999));
    if (!call.Store().Claimed(call.Me().id, kLoseGiftOffered, LoseGiftKey(product, item))) {
        call.Refuse(result::kVerificationFailed,
                    product + " with category " + std::to_string(item) + " was never offered to this player");
    }
    return CreditCard(call, orderId, product, item);
}

// The store offers of economy "/storeOffers": each runs in rounds of its "hours", counted per player from
// the first listing after the last round ended, and sells up to "limite" packs a round. The round is the
// player's timer "offer:" + purchase_id (readyAt: the round's end, count: packs sold in it).
Timer OfferRound(GameCall& call, const json& offer) {
    const std::string name = "offer:" + offer.at("purchase_id").get<std::string>();
    Timer round = call.Store().GetTimer(call.Me().id, name);
    if (round.readyAt <= call.Now()) {
        round.readyAt = call.Now() + offer.at("hours").get<int64_t>() * 3600;
        round.count = 0;
        call.Store().SetTimer(call.Me().id, name, round);
    }
    return round;
}

json StoreOffers(GameCall& call) {
    json list = json::array();
    for (const json& offer : call.Data().Rule("/storeOffers")) {
        const Timer round = OfferRound(call, offer);
        if (round.count >= offer.at("limite").get<int64_t>()) continue;
        json entry = offer;
        entry.erase("hours");
        entry["reset_time"] = round.readyAt - call.Now();
        entry["original_price"] = "";
        list.push_back(std::move(entry));
    }
    return {{"list", list}};
}

// One pack of a store offer, once per order and within the round's limit: the item's card, the coins and
// the cash.
json CreditOffer(GameCall& call, const std::string& orderId, const json& offer) {
    Timer round = OfferRound(call, offer);
    if (round.count >= offer.at("limite").get<int64_t>())
        call.Refuse(result::kVerificationFailed, "the offer's packs of this round are sold");
    const std::string product = offer.at("identifier").get<std::string>();
    if (!call.Store().AddOrder(orderId, call.Me().id, product, offer.at("cash").get<int64_t>(), call.Now())) {
        RefuseCreditedOrder(call, orderId);
    }
    ++round.count;
    call.Store().SetTimer(call.Me().id, "offer:" + offer.at("purchase_id").get<std::string>(), round);
    Reward reward;
    reward.coin = offer.at("coin").get<int64_t>();
    reward.cash = offer.at("cash").get<int64_t>();
    reward.cards.push_back({offer.at("item_id").get<int>(), 1});
    Grant(call, reward);
    call.Me().payUser = true;
    engine::Log::Info("Game server: test purchase of " + product + " for player " + call.Me().userId);
    return call.Balances();
}

const json* OfferOf(GameCall& call, const std::string& purchaseId, const std::string& product) {
    for (const json& offer : call.Data().Rule("/storeOffers"))
        if (offer.at("purchase_id") == purchaseId && offer.at("identifier") == product) return &offer;
    return nullptr;
}

json BuyCash(GameCall& call) {
    RequireTestPurchases(call);
    const std::optional<TestReceipt> receipt = ReadTestReceipt(call);
    if (!receipt) call.Refuse(result::kVerificationFailed, "the receipt is not a simulated one");
    if (receipt->productId != call.Text("identifier")) {
        call.Refuse(result::kVerificationFailed, "the receipt is for another product");
    }
    if (const std::string offerId = call.OptionalText("purchase_id"); !offerId.empty()) {
        const json* offer = OfferOf(call, offerId, receipt->productId);
        if (!offer)
            call.Refuse(result::kVerificationFailed, "no offer " + offerId + " of " + receipt->productId);
        return CreditOffer(call, receipt->orderId, *offer);
    }
    if (const EquipProduct* equipment = EquipProductOf(receipt->productId))
        return CreditEquipment(call, receipt->orderId, *equipment);
    if (IsLoseGift(call, receipt->productId))
        return CreditLoseGift(call, receipt->orderId, receipt->productId);
    if (IsCareerBonus(call, receipt->productId))
        return CreditCareerBonus(call, receipt->orderId, receipt->productId);
    const CashPackInfo* pack = call.Data().CashPackByProduct(receipt->productId);
    if (!pack && !IsRemoveAds(call, receipt->productId))
        call.Refuse(result::kVerificationFailed, "no cash pack " + receipt->productId);
    return Credit(call, receipt->orderId, receipt->productId, pack);
}

// The partner channels name the order and the shop's pack id; with test purchases the order id is taken.
json BuyCashPartner(GameCall& call) {
    RequireTestPurchases(call);
    const std::string order = call.OptionalText("partnerOrder", call.OptionalText("order_id"));
    if (order.rfind("DESKTOP.", 0) != 0) call.Refuse(result::kVerificationFailed, "not a simulated order");
    const std::string product = call.OptionalText("identifier");
    if (IsRemoveAds(call, product)) return Credit(call, order, product, nullptr);
    if (const EquipProduct* equipment = EquipProductOf(product)) return CreditEquipment(call, order, *equipment);
    if (IsLoseGift(call, product)) return CreditLoseGift(call, order, product);
    if (IsCareerBonus(call, product)) return CreditCareerBonus(call, order, product);
    const CashPackInfo* pack = call.Data().CashPackByProduct(product);
    if (!pack) pack = call.Data().CashPackById(static_cast<int>(call.Int("item_id", 0, kMaxAmount)));
    if (!pack) call.Refuse(result::kVerificationFailed, "no such cash pack");
    return Credit(call, order, pack->androidId, pack);
}

json PartnerToken(GameCall& call) {
    std::string token;
    for (int i = 0; i < 32; ++i) token += "0123456789abcdef"[call.Roll(0, 15)];
    return {{"token", token}};
}

json CashShop(GameCall& call) {
    json packs = json::array();
    for (const CashPackInfo& pack : call.Data().CashPacks()) {
        packs.push_back({{"cash", pack.cash},
                         {"is_double", DoubleFirst(call, pack)},
                         {"restore_status", call.Store().Claimed(call.Me().id, kRemoveAds, "owned")}});
    }
    return packs;
}

}  // namespace

bool CareerBonusBought(GameCall& call) { return call.Store().Claimed(call.Me().id, kCareerBonus, "owned"); }

std::vector<Route> ShopRoutes() {
    return {
        {"cash/decrement", Access::Player, &DecreaseCurrency},
        {"purchase/coin", Access::Player, &BuyCoin},
        {"purchase/cash", Access::Player, &BuyCash},
        {"purchase/oppo/verification", Access::Player, &BuyCashPartner},
        {"kesta/purchase", Access::Player, &BuyCashPartner},
        {"tovask/token", Access::Player, &PartnerToken},
        {"purchase/information", Access::Player, &CashShop},
        {"purchase/activity/info", Access::Player, &StoreOffers},
        {"checkpoint/upload/fail", Access::Player, &LoseGift},
    };
}

}  // namespace server
