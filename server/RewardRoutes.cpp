// Rewards: the daily reward, free and video coins, the two wheels, career star boxes and the one-off gifts.
// Every grant that the game pays for with a video or a verification code counts and spends them here.
#include <algorithm>
#include <optional>
#include <string>

#include "server/PlayerState.h"
#include "server/Rewards.h"
#include "server/Routes.h"

namespace server {

namespace {

using nlohmann::json;

// The upper bound put on a "video_coin" number in a request. VideoCoins applies the much more
// specific configured limit to what is paid.
constexpr int64_t kMaxCoins = 1000000000;

// Balances are read when this runs, so callers must grant or charge first. A key present in both
// objects takes the value from Balances.
json WithBalances(GameCall& call, json data) {
    data.update(call.Balances());
    return data;
}

// ---- Daily reward.

json DailyInfo(GameCall& call) {
    const Timer daily = call.Store().GetTimer(call.Me().id, state::kDaily);
    // The count keeps growing and the remainder picks the entry, so with 7 rewards a count of 9
    // shows index 2. The list must not be empty, since its size is the divisor.
    const json& rewards = call.Data().Rule("/daily/rewards");
    return {{"receive", state::DailyClaimable(call)},
            {"receive_days", daily.count % static_cast<int64_t>(rewards.size())},
            {"list", rewards}};
}

json DailyReward(GameCall& call) {
    const bool doubled = call.Int("type", 0, 1) == 1;
    // Refuses before CountVideo, so a second claim on the same day does not use up one of the
    // player's videos.
    if (!state::DailyClaimable(call)) call.Refuse(result::kAlreadyClaimed, "today's reward was taken");
    if (doubled) call.CountVideo();
    Timer daily = call.Store().GetTimer(call.Me().id, state::kDaily);
    const json& rewards = call.Data().Rule("/daily/rewards");
    const json& entry = rewards.at(static_cast<size_t>(daily.count % static_cast<int64_t>(rewards.size())));
    // RewardOf makes a separate Reward, so the multiplication changes this grant and not the
    // configured entry. It scales coins, cash and cards alike.
    Reward reward = RewardOf(entry);
    if (doubled) reward *= call.Data().Int("/daily/doubleFactor");
    // Moves the cycle on by one and marks today as taken; `entry` was already picked with the old
    // count. Both values share one timer and are stored together.
    daily.count += 1;
    daily.day = call.Today();
    call.Store().SetTimer(call.Me().id, state::kDaily, daily);
    Grant(call, reward);
    // The reply has room for one entry and shows the first one after doubling. Entries leaves out
    // zero amounts, so an empty reward falls back to the configured entry.
    const json granted = Entries(reward);
    return WithBalances(call, {{"reward", granted.empty() ? entry : granted[0]},
                               {"day_active", false},
                               {"day_active_chest", call.Data().Start().at("login").at("day_active_chest")}});
}

// ---- Free coins and video coins.

// The video-coin tier of the player's coin balance: the first whose last bound is at least the balance.
const json& VideoTier(GameCall& call) {
    const json& tiers = call.Data().Rule("/video/tiers");
    // Lower bounds are not looked at, so the tiers must be sorted by their last bound. With last
    // bounds 1000 and 5000, a balance of 1200 skips the first tier and takes the second.
    for (const json& tier : tiers)
        if (tier.at("range").back().get<int64_t>() >= call.Me().coin) return tier;
    // A balance above every bound is treated as belonging to the last tier.
    return tiers.back();
}

// The multiplier of the player's coin bracket (the last bracket that holds the balance), `otherwise` when none
// does.
int64_t BracketMultiple(GameCall& call, int64_t otherwise) {
    int64_t multiple = otherwise;
    for (const json& bracket : call.Data().Rule("/freeCoin/multipliers")) {
        const json& range = bracket.at("range");
        // The lower bound is exclusive and the upper one inclusive, so with brackets [0, 1000] and
        // [1000, 5000] a balance of 1000 falls in the first alone. A balance of 0 falls in neither
        // and yields `otherwise`. A range with one number has no upper end.
        const bool above = call.Me().coin > range.at(0).get<int64_t>();
        const bool below = range.size() < 2 || call.Me().coin <= range.at(1).get<int64_t>();
        if (above && below) multiple = bracket.at("multiple").get<int64_t>();
    }
    return multiple;
}

// The free-coin amount times the multiplier of the player's coin bracket.
int64_t FreeCoinAmount(GameCall& call) { return call.Data().Int("/freeCoin/coin") * BracketMultiple(call, 1); }

// The free coins taken after a video: the announced amount times the bracket's multiplier again, 2 outside
// every bracket, as the game's offer shows them.
int64_t VideoFreeCoinAmount(GameCall& call) { return FreeCoinAmount(call) * BracketMultiple(call, 2); }

json BonusRecord(GameCall& call) {
    // Read once, so that "receive" and "reset_time" in the same reply cannot disagree.
    const int64_t wait = state::FreeCoinSeconds(call);
    return WithBalances(
        call,
        {{"receive", wait == 0},
         {"reset_time", wait},
         {"free_coin", FreeCoinAmount(call)},
         {"video_cash", call.Data().Int("/video/cash")},
         {"video_box_target", call.Data().Int("/video/boxTarget")},
         {"video_box_coin", call.Data().Int("/video/box/coin")},
         {"video_box_cash", call.Data().Int("/video/box/cash")},
         {"video_box_item_id", call.Data().Int("/video/box/item_id")},
         {"video_box_quality", call.Data().Int("/video/box/quality")},
         {"video_box_receive", !call.Store().Claimed(call.Me().id, "videoBox", std::to_string(call.Today()))},
         {"free_coin_config", call.Data().Rule("/freeCoin/multipliers")}});
}

// FreeCoin ends with the same record, so a claim also brings the game its next waiting time and
// amounts.
json BonusInfo(GameCall& call) { return BonusRecord(call); }

// Video coins: what the game asks for, within the configured most.
int64_t VideoCoins(GameCall& call, const char* tierSpan) {
    // Without "video_coin" in the request, the player's tier supplies the amount from its
    // `tierSpan` field. The tier is looked up even when a number was sent, because value_or
    // evaluates its argument first, so the tiers need that field in either case.
    const int64_t asked =
        call.OptionalInt("video_coin", 1, kMaxCoins).value_or(VideoTier(call).at(tierSpan).get<int64_t>());
    // The limit covers the tier's amount as well as the number sent: 5000 asked with a coinMax of
    // 2000 pays 2000.
    return std::min(asked, call.Data().Int("/video/coinMax"));
}

// Type 0 is the timed free-coin offer, the only one that starts a cooldown. Type 2 pays the fixed
// video cash, while 1 and 3 pay video coins from different tier fields. A code is spent for all
// four.
json FreeCoin(GameCall& call) {
    const int64_t type = call.Int("type", 0, 3);
    call.SpendCode();
    Player& me = call.Me();
    if (type == 0) {
        if (state::FreeCoinSeconds(call) > 0)
            call.Refuse(result::kCannotClaim, "the free coins are not ready");
        // With "video_coin" the coins were taken after a video; the amount is the server's own, not the
        // number sent.
        const bool afterVideo = call.OptionalInt("video_coin", 1, kMaxCoins).has_value();
        if (afterVideo) call.CountVideo();
        // With a base of 100 and a bracket multiple of 3, the plain offer pays 300 and the video
        // offer 900. Outside the brackets they pay 100 and 200. The bracket comes from the balance
        // before this addition.
        me.coin += afterVideo ? VideoFreeCoinAmount(call) : FreeCoinAmount(call);
        // The timer's first value is the moment the next offer is ready. Its count and day have no
        // use here and stay 0.
        call.Store().SetTimer(me.id, state::kFreeCoin,
                              Timer{call.Now() + call.Data().Int("/freeCoin/cooldownSeconds"), 0, 0});
    } else {
        call.CountVideo();
        if (type == 2) {
            me.cash += call.Data().Int("/video/cash");
        } else {
            // The span tells which offer was watched: type 1 uses "reward_span", and type 3, the
            // one value left, uses "single_win_span".
            me.coin += VideoCoins(call, type == 1 ? "reward_span" : "single_win_span");
        }
    }
    return BonusRecord(call);
}

// Pays like the video coins in FreeCoin, but from the tier's "match_end_span", and answers with
// the balances alone because no free-coin timer changes.
json MatchVideoCoins(GameCall& call) {
    call.SpendCode();
    call.CountVideo();
    call.Me().coin += VideoCoins(call, "match_end_span");
    return call.Balances();
}

json ShareReward(GameCall& call) {
    call.SpendCode();
    Timer shares = call.Store().GetTimer(call.Me().id, state::kShares);
    // A timer from another day starts again at count 0, so the limit applies per day without a
    // separate reset. With a limit of 1, the first share stores count 1 and the next is refused
    // until the day changes.
    if (shares.day != call.Today()) shares = Timer{0, 0, call.Today()};
    if (shares.count >= call.Data().Int("/share/perDay"))
        call.Refuse(result::kAlreadyClaimed, "shared today");
    ++shares.count;
    call.Store().SetTimer(call.Me().id, state::kShares, shares);
    call.Me().cash += call.Data().Int("/shareCash");
    return call.Balances();
}

// The lucky cash announced for a kind of match (type 1 career, 0 arena) and its match id: the player's timer
// "lucky:" + type + ":" + match id, whose count is the cash due (0 once claimed).
std::string LuckyTimer(GameCall& call) {
    // Type 1 and match 42 give "lucky:1:42". LuckyRewardInfo and LuckyReward both build the name
    // here, so the claim finds the timer that the announcement wrote.
    const int64_t type = call.Int("type", 0, 1);
    return "lucky:" + std::to_string(type) + ":" + std::to_string(call.Int("match_id", 0, kMaxId));
}

json LuckyRewardInfo(GameCall& call) {
    const std::string name = LuckyTimer(call);
    const bool due = call.VideosLeftToday() > 0;
    const int64_t cash = call.Data().Int("/luckyReward/cash");
    // LuckyReward pays from this stored count, so the announcement has to come before the claim.
    // With no videos left, 0 is stored and the claim is refused.
    call.Store().SetTimer(call.Me().id, name, Timer{call.Now(), due ? cash : 0, call.Today()});
    return {{"status", due}, {"cash", cash}};
}

// Pays the announced cash once.
json LuckyReward(GameCall& call) {
    const std::string name = LuckyTimer(call);
    call.SpendCode();
    const Timer due = call.Store().GetTimer(call.Me().id, name);
    // A match that was announced with no cash due has count 0 and stops here, before a video is
    // counted.
    if (due.count <= 0) call.Refuse(result::kCannotClaim, "no lucky cash is due for this match");
    call.CountVideo();
    // The stored count goes to 0 while `due`, a copy read earlier, still holds the amount to pay.
    call.Store().SetTimer(call.Me().id, name, Timer{call.Now(), 0, call.Today()});
    call.Me().cash += due.count;
    return call.Balances();
}

json AdLimit(GameCall& call) {
    // The value is read with its bounds but not used; the reply comes from the server's own video
    // count.
    call.Int("watch_times", 0, kMaxId);
    return {{"ad_limit", call.Data().Int("/video/perDay")}, {"ad_last", call.VideosLeftToday()}};
}

json VideoBox(GameCall& call) {
    // Videos watched are derived from what is left: 20 per day with 12 left means 8. The box
    // target is compared with this number.
    const int64_t watched = call.Data().Int("/video/perDay") - call.VideosLeftToday();
    if (watched < call.Data().Int("/video/boxTarget"))
        call.Refuse(result::kCannotClaim, "not enough videos today");
    // Claim both records the box and reports whether it was new. BonusRecord looks up the same
    // kind and day key for "video_box_receive", so the two must change together.
    if (!call.Store().Claim(call.Me().id, "videoBox", std::to_string(call.Today()), call.Now())) {
        call.Refuse(result::kAlreadyClaimed, "today's video box was taken");
    }
    Reward reward;
    reward.coin = call.Data().Int("/video/box/coin");
    reward.cash = call.Data().Int("/video/box/cash");
    reward.cards.push_back({static_cast<int>(call.Data().Int("/video/box/item_id")),
                            static_cast<int>(call.Data().Int("/video/box/cards"))});
    return OpenBoxReply(call, reward);
}

// ---- One-off gifts, each once per player (or per key).

void ClaimOnce(GameCall& call, const char* kind, const std::string& key) {
    // One Claim call tests and records, with no separate lookup before it. The player, `kind` and
    // `key` together identify a gift, so a day number as key allows one per day and a fixed text
    // one per player.
    if (!call.Store().Claim(call.Me().id, kind, key, call.Now())) {
        call.Refuse(result::kAlreadyClaimed, std::string(kind) + " was taken before");
    }
}

json ReturnReward(GameCall& call) {
    call.SpendCode();
    // The key comes from the request, so different reward keys count as separate gifts. The
    // contents are rolled only after the claim has gone through.
    ClaimOnce(call, "return", call.Text("reward_key"));
    return OpenBoxReply(call, BoxContents(call, static_cast<int>(call.Data().Int("/returnGift/quality"))));
}

// ---- CD keys of the partner channel. The fake partner stands for the partner's platform: it takes a key
// from the table "cdKeys" that the player has not redeemed and answers an opaque one-player answer text,
// which it remembers; the game sends that answer, never the key, and each key is granted once per player.

constexpr const char* kIssuedAnswer = "cdkAnswer:";  // claim kind per key; the claim key is the answer

// The stored claim leads from key to answer, so finding the key means trying each configured one
// for this player. An answer issued to another player finds nothing, and neither does one whose
// key has left the table.
std::optional<std::string> IssuedKey(GameCall& call, const std::string& answer) {
    for (const auto& key : call.Data().Rule("/cdKeys")) {
        if (call.Store().Claimed(call.Me().id, kIssuedAnswer + key.get<std::string>(), answer))
            return key.get<std::string>();
    }
    return std::nullopt;
}

json PartnerRedeem(GameCall& call) {
    const std::string key = call.Text("cdkey");
    const json& keys = call.Data().Rule("/cdKeys");
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
        call.Refuse(result::kVerificationFailed, "the partner knows no such key");
    // The "cdk" claim is written by CDKeyReward when the gift is granted, not here. Until then a
    // player can ask again and receive another answer for the same key.
    if (call.Store().Claimed(call.Me().id, "cdk", key))
        call.Refuse(result::kAlreadyClaimed, "the key was redeemed before");
    std::string answer;
    // Roll includes both ends, so 0 to 15 covers the 16 digits and the answer is 32 characters
    // long.
    for (int i = 0; i < 32; ++i) answer += "0123456789abcdef"[call.Roll(0, 15)];
    call.Store().Claim(call.Me().id, kIssuedAnswer + key, answer, call.Now());
    return {{"answer", answer}};
}

json CDKeyReward(GameCall& call) {
    // An answer that leads to no key is refused before a code is spent.
    const std::optional<std::string> key = IssuedKey(call, call.Text("cdk_answer"));
    if (!key) call.Refuse(result::kVerificationFailed, "the partner issued no such answer to this player");
    call.SpendCode();
    // Claims the key and not the answer, so several answers issued for one key still lead to a
    // single grant.
    ClaimOnce(call, "cdk", *key);
    const Reward reward = RewardOf(call.Data().Rule("/cdkRewards"));
    Grant(call, reward);
    return WithBalances(call, {{"list", Entries(reward)}});
}

json RateReward(GameCall& call) {
    call.SpendCode();
    // Kind and key are both constant, which makes this a single gift for the player's lifetime.
    ClaimOnce(call, "rate", "reward");
    Grant(call, RewardOf(call.Data().Rule("/rateReward")));
    return call.Balances();
}

// The coin and card amounts go out as text while the cost stays a number. "item_id" is text in the
// configuration too, which is why OpenRandomGift converts it.
json RandomGiftChest(GameCall& call) {
    return {{"cost", call.Data().Int("/randomGift/cost")},
            {"coin", std::to_string(call.Data().Int("/randomGift/coin"))},
            {"total", std::to_string(call.Data().Int("/randomGift/cards"))},
            {"item_id", call.Data().Text("/randomGift/item_id")}};
}

json RandomGiftInfo(GameCall& call) {
    // Uses the same kind and day key as OpenRandomGift, so the offer turns inactive once today's
    // box is opened.
    return {{"day_active", !call.Store().Claimed(call.Me().id, "randomGift", std::to_string(call.Today()))},
            {"has_poped", false},
            {"day_active_chest", RandomGiftChest(call)}};
}

// Type 0 pays the box's cash price (the server's, whatever the game sent); type 1 counts a watched video.
json OpenRandomGift(GameCall& call) {
    const bool video = call.Int("type", 0, 1) == 1;
    call.SpendCode();
    // Both types claim the same day key, so the player gets one box a day, whether paid for in
    // cash or with a video.
    ClaimOnce(call, "randomGift", std::to_string(call.Today()));
    if (video) {
        call.CountVideo();
    } else {
        call.Pay(Currency::Cash, call.Data().Int("/randomGift/cost"));
    }
    Reward reward;
    reward.coin = call.Data().Int("/randomGift/coin");
    reward.cards.push_back({std::stoi(call.Data().Text("/randomGift/item_id")),
                            static_cast<int>(call.Data().Int("/randomGift/cards"))});
    return OpenBoxReply(call, reward);
}

// ---- The lucky and super wheels.

json WheelInfo(GameCall& call) {
    const ServerData& data = call.Data();
    // The lucky wheel is shown at cost 0 while today's free spin is unused. The game sends the
    // resource ids back with a spin, and Spin compares them with the current ones.
    return {{"cost", state::FreeSpin(call) ? 0 : data.Int("/wheel/paidCost")},
            {"super_cost", data.Int("/wheel/superCost")},
            {"discount", data.Bool("/wheel/superDiscount")},
            {"resource_id", data.Int("/wheel/resourceId")},
            {"super_resource_id", data.Int("/wheel/superResourceId")},
            {"video_time", state::WheelVideoSeconds(call)},
            {"lists", data.Rule("/wheel/lucky/lists")},
            {"super_lists", data.Rule("/wheel/super/lists")},
            {"special_list", data.Rule("/wheel/lucky/special_list")},
            {"super_special_list", data.Rule("/wheel/super/special_list")}};
}

// Spin kinds: 1 the daily free spin, 0 a video spin (both on the lucky wheel), 2 a paid super spin.
json Spin(GameCall& call) {
    const int64_t type = call.Int("type", 0, 2);
    const bool super = type == 2;
    // The game shows the prize by its index, so a spin on an outdated wheel would point at the
    // wrong cell. The check runs before a code, video or cash is spent.
    if (call.Int("resource_id", 0, kMaxId) !=
        call.Data().Int(super ? "/wheel/superResourceId" : "/wheel/resourceId")) {
        call.Refuse(result::kBadUpload, "the wheel changed; fetch it again");
    }
    call.SpendCode();
    Player& me = call.Me();
    int64_t cost = 0;
    if (type == 1) {
        if (!state::FreeSpin(call)) call.Refuse(result::kAlreadyClaimed, "today's free spin was used");
        // Stores today as the day of use. The free spin and the video spin have separate timers,
        // so using one does not delay the other.
        call.Store().SetTimer(me.id, state::kWheelFree, Timer{0, 1, call.Today()});
    } else if (type == 0) {
        if (state::WheelVideoSeconds(call) > 0) call.Refuse(result::kChestNotReady, "no video spin yet");
        call.CountVideo();
        // The first value is when the next video spin is ready. The waiting time is tested before
        // CountVideo, so an early spin uses up no video.
        call.Store().SetTimer(me.id, state::kWheelVideo,
                              Timer{call.Now() + call.Data().Int("/wheel/videoCooldownSeconds"), 0, 0});
    } else {
        cost = call.Data().Int("/wheel/superCost");
        call.Pay(Currency::Cash, cost);
    }
    const json& cells = call.Data().Rule(super ? "/wheel/super/lists" : "/wheel/lucky/lists");
    // Roll includes both ends, hence the size minus one: 8 cells give 0 to 7, each cell being one
    // position of the draw. The index refers to the same list WheelInfo sends, so the order must
    // not be changed on the way.
    const int64_t index = call.Roll(0, static_cast<int64_t>(cells.size()) - 1);
    const json& prize = cells.at(static_cast<size_t>(index));
    Grant(call, RewardOf(prize));
    return WithBalances(call, {{"cost_cash", cost},
                               {"index", index},
                               {"reward", prize},
                               {"day_active", false},
                               {"day_active_chest", call.Data().Start().at("login").at("day_active_chest")}});
}

// ---- Career star boxes.

json StarRecord(GameCall& call) {
    json levels = json::array();
    // Lists every configured box, claimed or not. The claim key is the box id, the same one
    // StarReward writes.
    for (const StarBox& box : call.Data().StarBoxes()) {
        levels.push_back({{"id", box.id},
                          {"claimed", call.Store().Claimed(call.Me().id, "star", std::to_string(box.id))}});
    }
    return {{"star", state::TotalStars(call)}, {"levels", levels}};
}

json StarInfo(GameCall& call) {
    call.Int("type", 0, 1);
    return StarRecord(call);
}

json StarReward(GameCall& call) {
    call.Int("type", 0, 1);
    const int64_t id = call.Int("level", 0, kMaxId);
    const auto& boxes = call.Data().StarBoxes();
    auto box = std::find_if(boxes.begin(), boxes.end(), [id](const StarBox& b) { return b.id == id; });
    // The test for end() must come before `box` is dereferenced below.
    if (box == boxes.end()) call.Refuse(result::kBadUpload, "no star box " + std::to_string(id));
    // Stars are a threshold and are not spent, so one total can open several boxes; the claim that
    // follows stops a box from paying twice.
    if (state::TotalStars(call) < box->star) call.Refuse(result::kCannotClaim, "not enough stars");
    ClaimOnce(call, "star", std::to_string(box->id));
    const std::string rule = "/starBoxQualities/" + std::to_string(box->quality);
    const json& contents = call.Data().Rule(rule);
    Reward reward;
    // Amounts missing from the rule count as 0, so a box quality may leave out coins, cash or
    // cards.
    reward.coin = contents.value("coin", int64_t{0});
    reward.cash = contents.value("cash", int64_t{0});
    const std::vector<int> pool = call.Data().CategoriesOfQuality(1);
    const int64_t cards = contents.value("cards", int64_t{0});
    if (cards > 0 && !pool.empty()) {
        // All the cards go to one randomly drawn category of quality 1, unlike BoxContents, which
        // spreads them over several.
        reward.cards.push_back(
            {pool[static_cast<size_t>(call.Roll(0, static_cast<int64_t>(pool.size()) - 1))],
             static_cast<int>(cards)});
    }
    const json granted = Grant(call, reward);
    // StarRecord is built after the claim, so the box just opened already appears as claimed.
    return WithBalances(call, {{"info", StarRecord(call)}, {"reward", granted}});
}

}  // namespace

// Kept apart from RewardRoutes because this handler plays the partner's platform; the answer it
// issues is redeemed through CDKeyReward in the other list.
std::vector<Route> PartnerRoutes() { return {{"partner/cdk/redeem", Access::Player, &PartnerRedeem}}; }

std::vector<Route> RewardRoutes() {
    return {
        {"reward/day/info", Access::Player, &DailyInfo},
        {"reward/day/receive", Access::Player, &DailyReward},
        {"reward/freeCoin/info", Access::Player, &BonusInfo},
        {"reward/freeCoin", Access::Player, &FreeCoin},
        {"reward/match/freeCoin", Access::Player, &MatchVideoCoins},
        {"reward/deeplink", Access::Player, &ShareReward},
        {"reward/get_luck_reward_info", Access::Player, &LuckyRewardInfo},
        {"reward/receive_luck_reward", Access::Player, &LuckyReward},
        {"reward/videoBox/receive", Access::Player, &VideoBox},
        {"user/adlimit", Access::Player, &AdLimit},
        {"onesignal/getreward", Access::Player, &ReturnReward},
        {"kesta/cdk/reward", Access::Player, &CDKeyReward},
        {"kesta/star/reward", Access::Player, &RateReward},
        {"chest/dayActive/info", Access::Player, &RandomGiftInfo},
        {"reward/random/receive", Access::Player, &OpenRandomGift},
        {"spin/info", Access::Player, &WheelInfo},
        {"spin", Access::Player, &Spin},
        {"star/info", Access::Player, &StarInfo},
        {"star/receive", Access::Player, &StarReward},
    };
}

}  // namespace server
