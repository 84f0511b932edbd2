/*
 * Turns configured reward rules into coins, cash and equipment cards, and keeps the timing and
 * price of won boxes. RewardOf and BoxContents only build a Reward; Grant is the step that changes
 * the player's balances and stored items, and OpenBoxReply wraps it with the new balances.
 * BoxContents rolls anew on each call, so its result must be kept and passed on. A malformed rule
 * throws a runtime_error instead of refusing the call, since the configuration is at fault and not
 * the player.
 */
#include "server/Rewards.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace server {

namespace {

using nlohmann::json;

// Takes the first three digits, so both 101 and 10103 give 101. Ids below 100 have too few digits
// and are rejected.
int CategoryOf(int id) {
    if (id < 100) throw std::runtime_error("reward rule: " + std::to_string(id) + " is not an equipment id");
    const std::string digits = std::to_string(id);
    return std::stoi(digits.substr(0, 3));
}

void AddEntry(Reward& reward, const json& entry) {
    if (!entry.is_object() || !entry.contains("item_id") || !entry.contains("count") ||
        !entry["item_id"].is_number_integer() || !entry["count"].is_number_integer()) {
        throw std::runtime_error("reward rule: " + entry.dump() + " is not {\"item_id\", \"count\"}");
    }
    const int id = entry["item_id"].get<int>();
    const int64_t count = entry["count"].get<int64_t>();
    if (id == kCoinItem) {
        reward.coin += count;
    } else if (id == kCashItem) {
        reward.cash += count;
    } else {
        // The id is kept as written, category or level id. Whether such equipment exists is tested
        // later, in Grant.
        reward.cards.push_back({id, static_cast<int>(count)});
    }
}

// `count` cards spread over up to three categories of `quality`.
void AddCards(GameCall& call, Reward& reward, int quality, int64_t count) {
    const std::vector<int> pool = call.Data().CategoriesOfQuality(quality);
    if (pool.empty() || count <= 0) return;
    const int64_t kinds = std::min<int64_t>(count, 3);
    int64_t left = count;
    for (int64_t i = 0; i < kinds; ++i) {
        const int category = pool[static_cast<size_t>(call.Roll(0, static_cast<int64_t>(pool.size()) - 1))];
        // Each share leaves at least one card for every kind still to come, and the last takes the
        // rest. For 5 cards in 3 kinds the first roll is 1 to 3; if it gives 3, the second must be
        // 1 and the last gets 1. One category may be drawn twice.
        const int64_t share = i + 1 == kinds ? left : call.Roll(1, left - (kinds - i - 1));
        left -= share;
        reward.cards.push_back({category, static_cast<int>(share)});
    }
}

}  // namespace

Reward& Reward::operator*=(int64_t factor) {
    coin *= factor;
    cash *= factor;
    for (Card& card : cards) card.count = static_cast<int>(card.count * factor);
    return *this;
}

Reward RewardOf(const json& entries) {
    Reward reward;
    if (entries.is_array()) {
        for (const json& entry : entries) AddEntry(reward, entry);
    } else {
        AddEntry(reward, entries);
    }
    return reward;
}

// Zero amounts are left out, so an empty reward gives an empty list, a case DailyReward tests for.
json Entries(const Reward& reward) {
    json list = json::array();
    if (reward.coin) list.push_back({{"item_id", kCoinItem}, {"count", reward.coin}});
    if (reward.cash) list.push_back({{"item_id", kCashItem}, {"count", reward.cash}});
    for (const Card& card : reward.cards) list.push_back({{"item_id", card.id}, {"count", card.count}});
    return list;
}

Reward BoxContents(GameCall& call, int quality) {
    const std::string rule = "/boxes/qualities/" + std::to_string(quality);
    const json& box = call.Data().Rule(rule);
    Reward reward;
    reward.coin = call.Roll(call.Data().Int(rule + "/coin/0"), call.Data().Int(rule + "/coin/1"));
    reward.cash = call.Data().Int(rule + "/cash");
    const int64_t rare = box.value("rareCards", int64_t{0});
    // "cards" is the total including the rare ones: 20 with 3 rare give 17 of quality 1 and 3 of
    // quality 2.
    AddCards(call, reward, 1, call.Data().Int(rule + "/cards") - rare);
    AddCards(call, reward, 2, rare);
    return reward;
}

json Grant(GameCall& call, const Reward& reward) {
    Player& me = call.Me();
    me.coin += reward.coin;
    me.cash += reward.cash;
    json cards = json::array();
    for (const Card& card : reward.cards) {
        const int category = CategoryOf(card.id);
        if (!call.Data().Category(category)) {
            throw std::runtime_error("reward rule: no equipment category " + std::to_string(category));
        }
        // Read anew for each card, so a category listed twice is created by the first entry and
        // only gains exp from the second, with "first_get" true just once.
        std::optional<OwnedItem> owned = call.Store().Item(me.id, category);
        const bool first = !owned;
        if (owned) {
            owned->exp += card.count;
        } else {
            // A new item keeps the level of a full level id such as 10103, while a bare category
            // 102 starts at 10201. For an owned item the card's level is ignored.
            owned = OwnedItem{category, card.id >= 1000 ? card.id : category * 100 + 1, card.count, false};
        }
        call.Store().PutItem(me.id, *owned);
        cards.push_back({{"id", category}, {"count", card.count}, {"first_get", first}});
    }
    return {{"coin", reward.coin}, {"cash", reward.cash}, {"cards", cards}};
}

json OpenBoxReply(GameCall& call, const Reward& reward, int64_t resetSeconds) {
    // Grant runs while this object is built, so the balances added next already include the
    // reward.
    json data = {{"reward", Grant(call, reward)}, {"reset_time", resetSeconds}};
    data.update(call.Balances());
    return data;
}

Box WinBox(GameCall& call, int quality, int arena) {
    const int64_t slots = call.Data().Int("/boxes/slots");
    // One extra element lets positions 1 to `slots` index directly; element 0 is unused.
    std::vector<bool> taken(static_cast<size_t>(slots) + 1, false);
    for (const Box& box : call.Store().Boxes(call.Me().id)) {
        if (box.position >= 1 && box.position <= slots) taken[static_cast<size_t>(box.position)] = true;
    }
    Box box;
    box.quality = quality;
    box.arena = arena;
    box.unlockSeconds =
        static_cast<int>(call.Data().Int("/boxes/qualities/" + std::to_string(quality) + "/unlockSeconds"));
    // Takes the lowest free slot: with 1 and 3 taken, the box goes to 2.
    for (int position = 1; position <= slots; ++position) {
        if (!taken[static_cast<size_t>(position)]) {
            box.position = position;
            break;
        }
    }
    box.id = call.Store().AddBox(call.Me().id, box);
    return box;
}

int64_t SecondsLeft(GameCall& call, const Box& box) {
    // A box whose unlocking has not started still has its full time ahead.
    if (!box.startedAt) return box.unlockSeconds;
    return std::max<int64_t>(0, *box.startedAt + box.unlockSeconds - call.Now());
}

int64_t OpenNowCash(GameCall& call, const Box& box) {
    // Rounds up to whole hours: 3601 seconds cost 2 hours, 1 second costs 1, and a finished box
    // costs nothing.
    const int64_t hours = (SecondsLeft(call, box) + 3599) / 3600;
    return hours * call.Data().Int("/boxes/openNowCashPerHour");
}

}  // namespace server
