// The player's profile (head, frame, sex, country, career record) and equipment.
#include <cctype>

#include "server/PlayerState.h"
#include "server/Rewards.h"
#include "server/Routes.h"
#include "src/data/tables/ProjectConst.h"

namespace server {

namespace {

using nlohmann::json;

// The integer division drops the fraction, so 2 wins of 3 give 200 / 3 = "66%". A player without
// matches has `whole` 0 and gets "0%" instead of a division by zero.
std::string Percent(int part, int whole) {
    if (whole <= 0) return "0%";
    return std::to_string(part * 100 / whole) + "%";
}

json CareerOf(GameCall& call, const Player& player) {
    // These values stay in the reply for a kind that has nothing equipped. The category divided by
    // 100 picks the slot: an equipped category 205 has kind 2 and replaces levels[1].
    int levels[3] = {101, 201, 301};
    for (const OwnedItem& item : call.Store().Items(player.id)) {
        if (!item.equipped) continue;
        const int kind = item.category / 100;
        if (kind >= 1 && kind <= 3) levels[kind - 1] = item.levelId;
    }
    const int played = player.wins + player.losses;
    return {{"record", std::to_string(player.wins) + "-" + std::to_string(player.losses)},
            {"rate", Percent(player.wins, played)},
            {"ten_point", player.tenPoints},
            {"best_shoot_off", "-"},
            {"two_round_won", 0},
            {"cost_cash", call.Data().Int("/career/resetCash")},
            {"weekly_win", state::WeeklyWinnings(call, player.id)},
            {"empty", played == 0 && player.tenPoints == 0},
            {"bow", levels[0]},
            {"arrow", levels[1]},
            {"sight", levels[2]},
            {"guest_id", player.userId},
            {"country", player.country}};
}

json CareerInfo(GameCall& call) { return CareerOf(call, call.Me()); }

// Builds the same record as CareerInfo, but for a player looked up by user id. The dereference at
// the end relies on Refuse not returning when the lookup finds nobody.
json OtherCareer(GameCall& call) {
    std::optional<Player> other = call.Store().FindByUserId(call.Text("player_id"));
    if (!other) call.Refuse(result::kBadUpload, "no such player");
    return CareerOf(call, *other);
}

json ResetCareer(GameCall& call) {
    Player& me = call.Me();
    // The same test that sets "empty" in CareerOf. It runs before Pay, so a player whose record is
    // already blank is refused without being charged.
    if (me.wins + me.losses == 0 && me.tenPoints == 0) call.Refuse(result::kCannotClaim, "nothing to reset");
    call.Pay(Currency::Cash, call.Data().Int("/career/resetCash"));
    me.wins = 0;
    me.losses = 0;
    me.tenPoints = 0;
    return CareerOf(call, me);
}

json ReplaceCountry(GameCall& call) {
    std::string code;
    // The unsigned char keeps the argument inside the range toupper is defined for, which a
    // negative char would leave. Lower case is accepted this way: "us" is already "US" when the
    // length and letter checks run.
    for (unsigned char c : call.Text("country")) code += static_cast<char>(std::toupper(c));
    if (code.size() < 2 || code.size() > 3 ||
        !std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isupper(c); })) {
        call.Refuse(result::kBadUpload, "\"" + code + "\" is not a country code");
    }
    Player& me = call.Me();
    const int64_t free = call.Data().Start().at("freeCountryChanges").get<int64_t>();
    const int64_t cost = call.Data().Int("/countryChangeCash");
    // With one free change configured, a player at countryChanges 0 pays nothing and moves to 1;
    // the next change finds 1 >= 1 and is charged. The counter must therefore rise after this
    // test.
    if (me.countryChanges >= free) call.Pay(Currency::Cash, cost);
    ++me.countryChanges;
    me.country = code;
    // Paid changes push countryChanges past `free`, so the remaining count is held at 0 instead of
    // going negative. The cost is reported even while free changes remain.
    return {
        {"coin", me.coin},
        {"cash", me.cash},
        {"country",
         {{"name", me.country}, {"count", std::max<int64_t>(0, free - me.countryChanges)}, {"cost", cost}}}};
}

constexpr int64_t kFixedHeads = 16;  // heads 0 to 15 belong to everyone

// Whether the ladder grades reached so far unlock `id` under `key` ("head_id", "frame_id"), as the login
// reply's rules tell the game.
bool GradeUnlocks(GameCall& call, const char* key, int64_t id) {
    const json& login = call.Data().Start().at("login");
    const int64_t grade = login.value("ladder_current", int64_t{-1});
    for (const json& rule : login.value("ladder_rule", json::array())) {
        // The defaults make incomplete rules harmless: a missing level counts as kMaxId, which a
        // lower grade does not reach, and a missing `key` counts as -1, which matches no id
        // because callers pass ids from 0 up.
        if (rule.value("ladder_level", kMaxId) <= grade && rule.value(key, int64_t{-1}) == id) return true;
    }
    return false;
}

json UploadHead(GameCall& call) {
    const int64_t head = call.Int("head_id", 0, kMaxId);
    // Heads from kFixedHeads up need a matching ladder rule, so 15 passes at once and 16 goes
    // through GradeUnlocks.
    if (head >= kFixedHeads && !GradeUnlocks(call, "head_id", head))
        call.Refuse(result::kCannotUnlock, "head " + std::to_string(head) + " is not unlocked");
    call.Me().headId = static_cast<int>(head);
    return nullptr;
}

json UploadFrame(GameCall& call) {
    const int64_t frame = call.Int("frame_id", 0, kMaxId);
    // Frames have no shared range like the heads. Only 0 and the frame a new player starts with
    // are open without a ladder rule.
    const bool starting = frame == 0 || frame == call.Data().Start().at("frameId").get<int64_t>();
    if (!starting && !GradeUnlocks(call, "frame_id", frame))
        call.Refuse(result::kCannotUnlock, "frame " + std::to_string(frame) + " is not unlocked");
    call.Me().frameId = static_cast<int>(frame);
    return nullptr;
}

// The archer body the game loads ("prefab/hero/hero_" and the value): "0" or "1".
json UploadSex(GameCall& call) {
    const std::string sex = call.Text("sex");
    if (sex != "0" && sex != "1") call.Refuse(result::kBadUpload, "sex \"" + sex + "\"");
    call.Me().sex = sex;
    return nullptr;
}

// The category named by an item id (the category itself or one of its level ids).
int CategoryField(GameCall& call) {
    // A level id is its category followed by two digits, so the loop cuts 10103 down to 101 and
    // leaves 101 as it is. Callers dereference Category() for the result without testing it, which
    // holds because an unknown category is refused here.
    int64_t id = call.Int("item_id", 100, 99999);
    while (id >= 1000) id /= 100;
    if (!call.Data().Category(static_cast<int>(id)))
        call.Refuse(result::kNoSuchEquipment, "no such category");
    return static_cast<int>(id);
}

// Reads the item back from the store, so handlers must call it after their PutItem or Grant to
// answer with the new state. A category the player lacks gives level 0 and exp 0.
json Owned(GameCall& call, int category) {
    std::optional<OwnedItem> item = call.Store().Item(call.Me().id, category);
    return {{"id", category}, {"level_id", item ? item->levelId : 0}, {"exp", item ? item->exp : 0}};
}

// Buys a category not owned yet at its first level; `currency` must be the one the category is priced in.
json Buy(GameCall& call, Currency currency) {
    const int category = CategoryField(call);
    const CategoryInfo& info = *call.Data().Category(category);
    // Quality 1 is priced in coins and the other qualities in cash. The comparison below refuses
    // both mismatches, coins for a cash category and cash for a coin one; a price of 0 or less
    // means the category is not sold here.
    const bool forCoins = info.quality == 1;
    if (info.price <= 0 || forCoins != (currency == Currency::Coin)) {
        call.Refuse(result::kCannotUnlock, "category " + std::to_string(category) + " is not sold that way");
    }
    // Tested before Pay, so a second purchase costs nothing and cannot overwrite a levelled item
    // with a first-level one.
    if (call.Store().Item(call.Me().id, category)) call.Refuse(result::kCannotUnlock, "already owned");
    call.Pay(currency, info.price);
    // Category 101 starts at level id 10101 with exp 1, the same state Grant gives for a single
    // first card.
    call.Store().PutItem(call.Me().id, OwnedItem{category, category * 100 + 1, 1, false});
    json data = call.Balances();
    data["item"] = Owned(call, category);
    return data;
}

json UnlockEquip(GameCall& call) { return Buy(call, Currency::Coin); }
// A Rare category for the fixed cash price: a new one at its first level, or one more card of an owned one.
json BuyEquipCash(GameCall& call) {
    const int category = CategoryField(call);
    if (call.Data().Category(category)->quality != 2)
        call.Refuse(result::kCannotUnlock, "category " + std::to_string(category) + " is not sold for cash");
    // The quality test comes first so that a refused category is not charged. Grant then covers
    // both outcomes: it creates the item when it is missing and adds to its exp when it is owned.
    call.Pay(Currency::Cash, game::ProjectConst::RarePrice);
    Reward reward;
    reward.cards.push_back({category, 1});
    Grant(call, reward);
    json data = call.Balances();
    data["item"] = Owned(call, category);
    return data;
}

json ChangeEquip(GameCall& call) {
    const int category = CategoryField(call);
    std::optional<OwnedItem> item = call.Store().Item(call.Me().id, category);
    if (!item)
        call.Refuse(result::kNoSuchEquipment, "category " + std::to_string(category) + " is not owned");
    // Clears the equipped flag within one kind only: equipping 102 takes off 101, since both
    // divide to 1, and leaves 205 on. Each entry is a copy, so the change lasts only through
    // PutItem.
    for (OwnedItem other : call.Store().Items(call.Me().id)) {
        if (other.category / 100 != category / 100 || !other.equipped) continue;
        other.equipped = false;
        call.Store().PutItem(call.Me().id, other);
    }
    // `item` was read before the loop, which may have stored this same category as unequipped.
    // Writing it last restores the flag, so choosing the equipment already worn leaves it
    // equipped.
    item->equipped = true;
    call.Store().PutItem(call.Me().id, *item);
    json data = call.Balances();
    data["day_active"] = false;
    return data;
}

// One level up: the level's cards and coins are spent, as the game's upgrade counts them.
json UpgradeEquip(GameCall& call) {
    const int category = CategoryField(call);
    std::optional<OwnedItem> item = call.Store().Item(call.Me().id, category);
    if (!item)
        call.Refuse(result::kNoSuchEquipment, "category " + std::to_string(category) + " is not owned");
    const CategoryInfo& info = *call.Data().Category(category);
    const LevelCost* cost = call.Data().Level(item->levelId);
    // The last two digits of a level id are the level number, so 10103 is level 3 of category 101.
    // The upgrade needs a cost row for the current level, room below maxLevel and a row for the
    // next level.
    if (!cost || item->levelId % 100 >= info.maxLevel || !call.Data().Level(item->levelId + 1)) {
        call.Refuse(result::kCannotUpgrade, "level " + std::to_string(item->levelId) + " is the last");
    }
    if (item->exp < cost->expToNext) {
        call.Refuse(result::kCannotUpgrade, std::to_string(cost->expToNext) + " cards needed, " +
                                                std::to_string(item->exp) + " held");
    }
    call.Pay(Currency::Coin, cost->coinToNext);
    // Cards beyond the cost carry over: 12 held with 10 needed leave 2 at the new level. Both the
    // card check and Pay come before this, so a refusal leaves the stored item unchanged.
    item->exp -= cost->expToNext;
    item->levelId += 1;
    call.Store().PutItem(call.Me().id, *item);
    json data = call.Balances();
    data["item"] = Owned(call, category);
    return data;
}

}  // namespace

// Maps request paths to the handlers above. Buy is reached through UnlockEquip, because its extra
// currency argument does not fit a route's handler.
std::vector<Route> ProfileRoutes() {
    return {
        {"career/info", Access::Player, &CareerInfo},
        {"career/playerInfo", Access::Player, &OtherCareer},
        {"career/reset", Access::Player, &ResetCareer},
        {"country/replace", Access::Player, &ReplaceCountry},
        {"head/image/upload", Access::Player, &UploadHead},
        {"user/frame/edit", Access::Player, &UploadFrame},
        {"user/sexEdit", Access::Player, &UploadSex},
        {"item/unLock", Access::Player, &UnlockEquip},
        {"purchase/equip_by_cash", Access::Player, &BuyEquipCash},
        {"item/replace", Access::Player, &ChangeEquip},
        {"item/levelUp", Access::Player, &UpgradeEquip},
    };
}

}  // namespace server
