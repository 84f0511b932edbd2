// Boxes: the four slots of won boxes, the free and master boxes, themed boxes, card packs, the ladder's
// reward box and the mystery shop.
#include <algorithm>

#include "server/PlayerState.h"
#include "server/Rewards.h"
#include "server/Routes.h"

namespace server {

namespace {

using nlohmann::json;

std::string Quality(int quality) { return "/boxes/qualities/" + std::to_string(quality); }

json SlotRecord(GameCall& call, const Box& box) {
    const std::string rule = Quality(box.quality);
    return {{"position", box.position},
            {"coolDown", SecondsLeft(call, box)},
            {"quality", box.quality},
            {"start_at", box.startedAt ? std::to_string(*box.startedAt) : ""},
            {"name", "box_name_" + std::to_string(box.quality)},
            {"coin", std::to_string(call.Data().Int(rule + "/coin/0"))},
            {"total", std::to_string(call.Data().Int(rule + "/cards"))},
            {"level", std::to_string(box.arena)},
            {"cash", std::to_string(call.Data().Int(rule + "/cash"))},
            {"chest_id", box.quality > 10 ? box.quality : 0}};
}

std::optional<Box> BoxAt(GameCall& call, int64_t position) {
    for (const Box& box : call.Store().Boxes(call.Me().id))
        if (box.position == position) return box;
    return std::nullopt;
}

std::optional<Box> BoxById(GameCall& call, int64_t id) {
    for (const Box& box : call.Store().Boxes(call.Me().id))
        if (box.id == id) return box;
    return std::nullopt;
}

json OpenAndRemove(GameCall& call, const Box& box) {
    call.Store().DeleteBox(call.Me().id, box.id);
    return OpenBoxReply(call, BoxContents(call, box.quality));
}

json BoxInfo(GameCall& call) {
    const Timer free = call.Store().GetTimer(call.Me().id, state::kFreeBox);
    const int64_t wins = call.Me().masterWins;
    const int64_t needed = call.Data().Int("/boxes/master/winsNeeded");
    json slots = json::array();
    for (const Box& box : call.Store().Boxes(call.Me().id))
        if (box.position > 0) slots.push_back(SlotRecord(call, box));
    return {{"free_box",
             {{"count", free.readyAt <= call.Now() ? 1 : 0},
              {"reset_time", std::max<int64_t>(0, free.readyAt - call.Now())}}},
            {"major_box_box",
             {{"count", wins >= needed ? 1 : 0}, {"reset_time", 0}, {"progress", std::min(wins, needed)}}},
            {"box", slots}};
}

json OpenFreeMasterBox(GameCall& call) {
    Player& me = call.Me();
    if (call.Int("type", 0, 1) == 0) {
        Timer free = call.Store().GetTimer(me.id, state::kFreeBox);
        if (free.readyAt > call.Now()) call.Refuse(result::kChestNotReady, "the free box is not ready");
        const int64_t cooldown = call.Data().Int("/boxes/free/cooldownSeconds");
        free.readyAt = call.Now() + cooldown;
        call.Store().SetTimer(me.id, state::kFreeBox, free);
        return OpenBoxReply(call, BoxContents(call, static_cast<int>(call.Data().Int("/boxes/free/quality"))),
                            cooldown);
    }
    const int64_t needed = call.Data().Int("/boxes/master/winsNeeded");
    if (me.masterWins < needed) call.Refuse(result::kChestNotReady, "the master box needs more wins");
    me.masterWins -= static_cast<int>(needed);
    return OpenBoxReply(call, BoxContents(call, static_cast<int>(call.Data().Int("/boxes/master/quality"))));
}

json OpenMatchBox(GameCall& call) {
    const std::optional<Box> box = BoxAt(call, call.Int("position_id", 1, kMaxId));
    if (!box) call.Refuse(result::kCannotClaimChest, "no box in that slot");
    if (!box->startedAt || SecondsLeft(call, *box) > 0)
        call.Refuse(result::kChestNotReady, "the box is locked");
    return OpenAndRemove(call, *box);
}

json UnlockBox(GameCall& call) {
    std::optional<Box> box = BoxAt(call, call.Int("position", 1, kMaxId));
    if (!box) call.Refuse(result::kCannotUnlock, "no box in that slot");
    if (box->startedAt) call.Refuse(result::kCannotUnlock, "the box is unlocking already");
    for (const Box& other : call.Store().Boxes(call.Me().id)) {
        if (other.position > 0 && other.startedAt && SecondsLeft(call, other) > 0) {
            call.Refuse(result::kCannotUnlock, "another box is unlocking");
        }
    }
    box->startedAt = call.Now();
    call.Store().SaveBox(call.Me().id, *box);
    return {{"coolDown", SecondsLeft(call, *box)}};
}

json VideoCoolDown(GameCall& call) {
    std::optional<Box> box = BoxAt(call, call.Int("position", 1, kMaxId));
    if (!box || !box->startedAt) call.Refuse(result::kCannotUnlock, "no box unlocking in that slot");
    call.SpendCode();
    call.CountVideo();
    *box->startedAt -= call.Data().Int("/video/slotCutSeconds");
    call.Store().SaveBox(call.Me().id, *box);
    return {{"coolDown", SecondsLeft(call, *box)}};
}

json OpenSlotNow(GameCall& call) {
    const std::optional<Box> box = BoxAt(call, call.Int("position", 1, kMaxId));
    if (!box) call.Refuse(result::kCannotClaimChest, "no box in that slot");
    call.SpendCode();
    call.Pay(Currency::Cash, OpenNowCash(call, *box));
    return OpenAndRemove(call, *box);
}

json OpenWonBoxNow(GameCall& call) {
    const std::optional<Box> box = BoxById(call, call.Int("chest_id", 1, kMaxId));
    if (!box) call.Refuse(result::kCannotClaimChest, "no such box");
    call.SpendCode();
    call.Pay(Currency::Cash, OpenNowCash(call, *box));
    return OpenAndRemove(call, *box);
}

// ---- Themed boxes and card packs.

const json& ThemedBox(GameCall& call) {
    const json* offer = call.Data().Row("/themedBoxes", "id", call.Int("id", 0, kMaxId));
    if (!offer) call.Refuse(result::kBadUpload, "no such themed box");
    return *offer;
}

// A themed box; every tenth one bought brings an epic card on top. Its coins are the offer's `gold`, which
// the buyer adds on its side.
Reward ThemedContents(GameCall& call, const json& offer) {
    const int quality = offer.at("quality").get<int>();
    Reward reward = BoxContents(call, quality);
    reward.coin = call.Data().Int(Quality(quality) + "/coin/0");
    if (++call.Me().themedBought % 10 == 0) {
        const std::vector<int> epics = call.Data().CategoriesOfQuality(3);
        if (!epics.empty())
            reward.cards.push_back({epics[static_cast<size_t>(call.Roll(0, epics.size() - 1))], 1});
    }
    return reward;
}

json ThemedBoxes(GameCall& call) {
    json list = json::array();
    for (const json& offer : call.Data().Rule("/themedBoxes")) {
        const int quality = offer.at("quality").get<int>();
        const int64_t period = offer.at("days").get<int64_t>() * 86400;
        list.push_back({{"id", offer.at("id")},
                        {"frame", offer.at("frame")},
                        {"gold", call.Data().Int(Quality(quality) + "/coin/0")},
                        {"cost_cash", offer.at("price")},
                        {"cost_cash_5", offer.at("five_price")},
                        {"total", call.Data().Int(Quality(quality) + "/cards")},
                        {"legend", 0},
                        {"red", call.Data().Int(Quality(quality) + "/rareCards")},
                        {"diff", period - call.Now() % period},
                        {"discount", 0},
                        {"last_open_count", 10 - call.Me().themedBought % 10}});
    }
    return {{"list", list}};
}

json BuyThemedBox(GameCall& call) {
    const json& offer = ThemedBox(call);
    call.Pay(Currency::Cash, offer.at("price").get<int64_t>());
    return OpenBoxReply(call, ThemedContents(call, offer));
}

// Several boxes at once in the batch record: each box's cards, coins riding on its first card.
json BatchReply(GameCall& call, const std::vector<Reward>& boxes) {
    json list = json::array();
    for (const Reward& reward : boxes) {
        const json granted = Grant(call, reward);
        json cards = json::array();
        for (const json& card : granted.at("cards")) {
            json entry = card;
            entry["coin"] = cards.empty() ? reward.coin : 0;
            cards.push_back(entry);
        }
        if (cards.empty())
            cards.push_back({{"id", kCoinItem}, {"count", 0}, {"coin", reward.coin}, {"first_get", false}});
        list.push_back({{"reward", cards}});
    }
    json data = {{"list", list}};
    data.update(call.Balances());
    return data;
}

json BuyFiveThemedBoxes(GameCall& call) {
    const json& offer = ThemedBox(call);
    call.Pay(Currency::Cash, offer.at("five_price").get<int64_t>());
    std::vector<Reward> boxes;
    for (int i = 0; i < 5; ++i) boxes.push_back(ThemedContents(call, offer));
    return BatchReply(call, boxes);
}

json CardPacks(GameCall& call) { return call.Data().Rule("/cardPacks"); }

json BuyCardPack(GameCall& call) {
    const json* pack = call.Data().Row("/cardPacks", "id", call.Int("id", 0, kMaxId));
    if (!pack) call.Refuse(result::kBadUpload, "no such card pack");
    call.Pay(Currency::Cash, pack->at("cost_cash").get<int64_t>());
    Reward reward;
    reward.coin = std::stoll(pack->at("gold").get<std::string>());
    const int64_t total = std::stoll(pack->at("total").get<std::string>());
    const int64_t rare = std::stoll(pack->at("rare").get<std::string>());
    const int64_t legend = std::stoll(pack->at("legend").get<std::string>());
    for (auto [quality, count] :
         {std::pair<int, int64_t>{1, total - rare - legend}, {2, rare}, {3, legend}}) {
        const std::vector<int> pool = call.Data().CategoriesOfQuality(quality);
        if (count > 0 && !pool.empty()) {
            reward.cards.push_back(
                {pool[static_cast<size_t>(call.Roll(0, pool.size() - 1))], static_cast<int>(count)});
        }
    }
    return OpenBoxReply(call, reward);
}

json LadderReward(GameCall& call) {
    const int64_t id = call.Int("rank_reward_id", 0, kMaxId);
    if (!call.Store().Claim(call.Me().id, "ladder", state::IsoWeek(call.Now()) + "/" + std::to_string(id),
                            call.Now())) {
        call.Refuse(result::kAlreadyClaimed, "this week's ladder reward was taken");
    }
    return OpenBoxReply(call, BoxContents(call, static_cast<int>(call.Data().Int("/ladderRewardQuality"))));
}

// ---- The mystery shop.

constexpr const char* kBronze = "mysteryBronze";  // count 0: free opening; 1: video opening; 2: waiting
constexpr const char* kCards = "mysteryCards";    // day: the row's period; count: refreshes in it

int64_t BronzeCoolDown(GameCall& call) {
    const Timer t = call.Store().GetTimer(call.Me().id, kBronze);
    if (t.count == 0 || t.readyAt <= call.Now()) return 0;
    return t.count == 1 ? -1 : t.readyAt - call.Now();
}

struct CardRow {
    int64_t period = 0;
    int64_t refreshes = 0;
    std::vector<size_t> offers;  // indexes into the card rules
};

CardRow CurrentRow(GameCall& call) {
    const int64_t renew = call.Data().Int("/mystery/renewSeconds");
    CardRow row;
    row.period = call.Now() / renew;
    const Timer t = call.Store().GetTimer(call.Me().id, kCards);
    row.refreshes = t.day == row.period ? t.count : 0;
    // The same player, period and refresh always show the same row.
    std::mt19937 pick(static_cast<uint32_t>(call.Me().id * 7919 + row.period * 31 + row.refreshes));
    const size_t offers = call.Data().Rule("/mystery/cards").size();
    std::vector<size_t> all(offers);
    for (size_t i = 0; i < offers; ++i) all[i] = i;
    std::shuffle(all.begin(), all.end(), pick);
    all.resize(std::min<size_t>(offers, static_cast<size_t>(call.Data().Int("/mystery/rowSize"))));
    row.offers = all;
    return row;
}

std::string CardKey(const CardRow& row, size_t index) {
    return std::to_string(row.period) + "." + std::to_string(row.refreshes) + "." + std::to_string(index);
}

json CardItems(GameCall& call, const CardRow& row) {
    json items = json::array();
    for (size_t i = 0; i < row.offers.size(); ++i) {
        const json& card = call.Data().Rule("/mystery/cards").at(row.offers[i]);
        items.push_back({{"id", i},
                         {"itemId", card.at("itemId")},
                         {"amount", card.at("amount")},
                         {"price", card.at("price")},
                         {"discount", card.at("discount")},
                         {"isBuy", call.Store().Claimed(call.Me().id, "mysteryCard", CardKey(row, i))}});
    }
    return items;
}

int BonusStatus(GameCall& call, const json& row) {
    if (call.Store().Claimed(call.Me().id, "mysteryBonus", std::to_string(row.at("id").get<int>()))) return 2;
    const int target = row.at("targetNum").get<int>();
    if (row.at("targetType").get<int>() == 0) {
        for (const LevelStars& level : call.Store().Levels(call.Me().id))
            if (level.level == target && level.star > 0) return 1;
        return 0;
    }
    return call.Me().wins >= target ? 1 : 0;
}

json MysteryShop(GameCall& call) {
    json boxes = json::array();
    for (const json& box : call.Data().Rule("/mystery/boxes")) {
        json item = {{"boxId", box.at("boxId")},
                     {"boxType", box.at("boxType")},
                     {"coolDown", box.at("boxType").get<int>() == 1 ? BronzeCoolDown(call) : 0},
                     {"remainTime", 0},
                     {"price", box.at("price")},
                     {"fivePrice", box.at("fivePrice")},
                     {"discount", box.at("discount")}};
        boxes.push_back(item);
    }
    const CardRow row = CurrentRow(call);
    const int64_t renew = call.Data().Int("/mystery/renewSeconds");
    json bonus = json::array();
    for (const json& entry : call.Data().Rule("/mystery/bonus")) {
        bonus.push_back({{"id", entry.at("id")},
                         {"itemId", entry.at("itemId")},
                         {"targetType", entry.at("targetType")},
                         {"targetNum", entry.at("targetNum")},
                         {"status", BonusStatus(call, entry)},
                         {"amount", entry.at("amount")}});
    }
    return {{"boxesList", {{"items", boxes}}},
            {"cardsList",
             {{"items", CardItems(call, row)},
              {"coolDown", renew - call.Now() % renew},
              {"bestDiscount", call.Data().Int("/mystery/bestDiscount")},
              {"refreshPrice", call.Data().Int("/mystery/refreshPrice")}}},
            {"bonusList", {{"items", bonus}, {"isBuy", CareerBonusBought(call)}}}};
}

json OpenMysteryBox(GameCall& call) {
    const json* box = call.Data().Row("/mystery/boxes", "boxId", call.Int("box_id", 0, kMaxId));
    if (!box) call.Refuse(result::kBadUpload, "no such mystery box");
    const int64_t way = call.Int("buy_way", 0, 3);
    const bool bronze = box->at("boxType").get<int>() == 1;
    const int quality = box->at("quality").get<int>();
    if (way == 3) {
        if (bronze) call.Refuse(result::kBadUpload, "the bronze box is not sold by five");
        call.Pay(Currency::Cash, box->at("fivePrice").get<int64_t>());
        std::vector<Reward> boxes;
        for (int i = 0; i < 5; ++i) boxes.push_back(BoxContents(call, quality));
        return BatchReply(call, boxes);
    }
    if (way == 2) {
        call.Pay(Currency::Cash, box->at("price").get<int64_t>());
    } else {
        if (!bronze) call.Refuse(result::kCannotClaim, "the gold box has no free opening");
        const int64_t coolDown = BronzeCoolDown(call);
        if ((way == 0 && coolDown != 0) || (way == 1 && coolDown != -1)) {
            call.Refuse(result::kChestNotReady, "that opening of the bronze box is not available");
        }
        if (way == 1) call.CountVideo();
        Timer t = call.Store().GetTimer(call.Me().id, kBronze);
        if (way == 0)
            t = Timer{call.Now() + box->at("freeCooldownSeconds").get<int64_t>(), 1, 0};
        else
            t.count = 2;
        call.Store().SetTimer(call.Me().id, kBronze, t);
        // After the video opening the client counts down to the next free one from here.
        if (way == 1) return OpenBoxReply(call, BoxContents(call, quality), t.readyAt - call.Now());
    }
    return OpenBoxReply(call, BoxContents(call, quality));
}

json RefreshMysteryCards(GameCall& call) {
    const CardRow row = CurrentRow(call);
    call.Pay(Currency::Cash, call.Data().Int("/mystery/refreshPrice"));
    call.Store().SetTimer(call.Me().id, kCards, Timer{0, row.refreshes + 1, row.period});
    json data = {{"cardsList", CardItems(call, CurrentRow(call))}};
    data.update(call.Balances());
    return data;
}

json GrantedItem(GameCall& call, int itemId, int64_t amount) {
    Reward reward = RewardOf(json{{"item_id", itemId}, {"count", amount}});
    const json granted = Grant(call, reward);
    json data = call.Balances();
    data["item_id"] = itemId;
    data["count"] = amount;
    data["first_get"] = !granted.at("cards").empty() && granted["cards"][0].at("first_get").get<bool>();
    return data;
}

json BuyMysteryCard(GameCall& call) {
    const CardRow row = CurrentRow(call);
    const int64_t index = call.Int("index", 0, kMaxId);
    if (index >= static_cast<int64_t>(row.offers.size())) call.Refuse(result::kBadUpload, "no such card");
    if (!call.Store().Claim(call.Me().id, "mysteryCard", CardKey(row, static_cast<size_t>(index)),
                            call.Now())) {
        call.Refuse(result::kAlreadyClaimed, "the card was bought");
    }
    const json& card = call.Data().Rule("/mystery/cards").at(row.offers[static_cast<size_t>(index)]);
    call.Pay(Currency::Cash, card.at("price").get<int64_t>());
    return GrantedItem(call, card.at("itemId").get<int>(), card.at("amount").get<int64_t>());
}

json ClaimMysteryBonus(GameCall& call) {
    const json* row = call.Data().Row("/mystery/bonus", "id", call.Int("bonus_id", 0, kMaxId));
    if (!row) call.Refuse(result::kBadUpload, "no such bonus row");
    if (!CareerBonusBought(call)) call.Refuse(result::kCannotClaim, "the career bonus was not bought");
    if (BonusStatus(call, *row) != 1) call.Refuse(result::kCannotClaim, "the bonus target is not reached");
    call.Store().Claim(call.Me().id, "mysteryBonus", std::to_string(row->at("id").get<int>()), call.Now());
    return GrantedItem(call, row->at("itemId").get<int>(), row->at("amount").get<int64_t>());
}

}  // namespace

std::vector<Route> BoxRoutes() {
    return {
        {"chest/info", Access::Player, &BoxInfo},
        {"chest/receive", Access::Player, &OpenFreeMasterBox},
        {"chest/unlock/reward", Access::Player, &OpenMatchBox},
        {"chest/coolDown", Access::Player, &UnlockBox},
        {"chest/coolDown/video", Access::Player, &VideoCoolDown},
        {"chest/unlock/atOnce", Access::Player, &OpenSlotNow},
        {"box/unlock/atOnce", Access::Player, &OpenWonBoxNow},
        {"chest/batch/box", Access::Player, &BuyFiveThemedBoxes},
        {"halloween/chest/info", Access::Player, &ThemedBoxes},
        {"halloween/chest/purchase", Access::Player, &BuyThemedBox},
        {"purchase/card/info", Access::Player, &CardPacks},
        {"purchase/card/purchase", Access::Player, &BuyCardPack},
        {"ladder/receive", Access::Player, &LadderReward},
        {"special/chest", Access::Player, &KeepUpload},
        {"arcane/shop", Access::Player, &MysteryShop},
        {"arcane/buyBox", Access::Player, &OpenMysteryBox},
        {"arcane/refreshCard", Access::Player, &RefreshMysteryCards},
        {"arcane/buyCard", Access::Player, &BuyMysteryCard},
        {"arcane/receiveBonus", Access::Player, &ClaimMysteryBonus},
    };
}

}  // namespace server
