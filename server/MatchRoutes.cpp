// Matches: the arena lists, opponents for online, recorded-opponent and hunting matches, their results,
// shared challenges, the Wi-Fi settlement and the rankings.
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "server/PlayerState.h"
#include "server/Rewards.h"
#include "server/Routes.h"

namespace server {

namespace {

using nlohmann::json;

constexpr int64_t kMaxScore = 1000000;
constexpr int64_t kMaxBet = 1000000000000;
constexpr const char* kServerOnly[] = {"boxQuality",     "winCups",   "unlockLevel", "shotSpread", "time",
                                       "windChangeRate", "windSpeed", "aiShootTime", "winRate",    "angle"};

// An arena list as the game reads it: the rule rows without the server's own members, opened by the
// player's career progress.
json ArenaList(GameCall& call, const char* rule) {
    json list = json::array();
    for (const json& row : call.Data().Rule(rule)) {
        json arena = row;
        const int needed = row.at("unlockLevel").get<int>();
        arena["is_unlock"] = call.Me().newestLevel >= needed;
        if (needed > 0) arena["unlock_process"] = {std::min(call.Me().newestLevel, needed), needed};
        for (const char* key : kServerOnly) arena.erase(key);
        list.push_back(arena);
    }
    return list;
}

const json& OpenArena(GameCall& call, const char* rule, const char* field) {
    const json* arena = call.Data().Row(rule, "id", call.Int(field, 0, kMaxId));
    if (!arena) call.Refuse(result::kBadUpload, "no such arena");
    if (call.Me().newestLevel < arena->at("unlockLevel").get<int>()) {
        call.Refuse(result::kCannotUnlock, "the arena is locked");
    }
    return *arena;
}

double Uniform(GameCall& call, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(call.Random());
}

json Opponent(GameCall& call) {
    const json& names = call.Data().Rule("/opponents/names");
    const json& countries = call.Data().Rule("/opponents/countries");
    const std::vector<int> normal = call.Data().CategoriesOfQuality(1);
    auto pick = [&](int kind) {
        std::vector<int> ids;
        for (int id : normal)
            if (id / 100 == kind) ids.push_back(id);
        return ids.empty() ? kind * 100 + 1 : ids[static_cast<size_t>(call.Roll(0, ids.size() - 1))];
    };
    return {{"name", names.at(static_cast<size_t>(call.Roll(0, names.size() - 1)))},
            {"country", countries.at(static_cast<size_t>(call.Roll(0, countries.size() - 1)))},
            {"icon_url", ""},
            {"head_id",
             call.Roll(call.Data().Int("/opponents/headIds/0"), call.Data().Int("/opponents/headIds/1"))},
            {"equip_bow", pick(1)},
            {"equip_arrow", pick(2)},
            {"equip_sight", pick(3)},
            {"bet_coin", 0},
            {"box_id", 0}};
}

// The opponent's plan: three sets of two shots and a one-shot shoot-off, each a distance from the centre
// (0 to 1.5), spread as the arena's rule says; target distance and wind per set.
json MatchPlan(GameCall& call, double spread, int scene) {
    const json& plan = call.Data().Rule("/matchPlan");
    const double closest = plan.at("closestShot").get<double>();
    const double wind = plan.at("windMax").get<double>();
    json rounds = json::array();
    json status = json::array();
    for (int set = 0; set < 4; ++set) {
        json shots = json::array();
        for (int shot = 0; shot < (set < 3 ? 2 : 1); ++shot) shots.push_back(Uniform(call, closest, spread));
        rounds.push_back({{"vaild", true}, {"shots", shots}});
        status.push_back({{"distance", plan.at("firstDistance").get<double>() +
                                           plan.at("distanceStep").get<double>() * set},
                          {"speed", Uniform(call, -wind, wind)}});
    }
    return {{"opp_info", Opponent(call)}, {"rounds", rounds},   {"target", plan.at("target")},
            {"status", status},           {"force_win", false}, {"scene_id", scene}};
}

json Arenas(GameCall& call) { return ArenaList(call, "/arenas"); }
json HuntingArenas(GameCall& call) { return ArenaList(call, "/huntingArenas"); }

json Match(GameCall& call) {
    const json& arena = OpenArena(call, "/arenas", "field");
    call.Flag("is_free");
    return MatchPlan(call, arena.at("shotSpread").get<double>(), arena.at("id").get<int>() % 4);
}

json AsymmetricArenas(GameCall& call) { return call.Data().Rule("/asymmetricArenas"); }
json AsymmetricBoxes(GameCall& call) { return call.Data().Rule("/asymmetricBoxes"); }

const json& AsymmetricArena(GameCall& call, const char* field) {
    const json* arena = call.Data().Row("/asymmetricArenas", "id", call.Int(field, 0, kMaxId));
    if (!arena) call.Refuse(result::kBadUpload, "no such arena");
    return *arena;
}

// The opponent comes from a neighbouring arena (one lower, the same or one higher) with that arena's stake
// and box. The match is remembered until its result settles it; a new match replaces it.
json AsymmetricMatch(GameCall& call) {
    const json& arena = AsymmetricArena(call, "field");
    const json& arenas = call.Data().Rule("/asymmetricArenas");
    size_t at = 0;
    while (at < arenas.size() && arenas[at].at("id") != arena.at("id")) ++at;
    const int64_t last = static_cast<int64_t>(arenas.size()) - 1;
    const json& opponent = arenas[static_cast<size_t>(
        std::clamp<int64_t>(static_cast<int64_t>(at) + call.Roll(-1, 1), 0, last))];
    json plan = MatchPlan(call, call.Data().Rule("/matchPlan/asymmetricSpread").get<double>(),
                          arena.at("scene_id").get<int>());
    plan["opp_info"]["bet_coin"] = opponent.at("bet_coin");
    plan["opp_info"]["box_id"] = opponent.at("box_id");
    call.Store().SetTimer(
        call.Me().id, state::kAsymmetricMatch,
        Timer{call.Now(), opponent.at("bet_coin").get<int64_t>(), arena.at("id").get<int64_t>()});
    return plan;
}

// What a result reply carries: balances, the won box, and the pop-up switches of the login reply.
json ResultReply(GameCall& call, const std::optional<Box>& box) {
    const auto& boxes = call.Store().Boxes(call.Me().id);
    const json& login = call.Data().Start().at("login");
    json data = {{"box_count", static_cast<int64_t>(boxes.size())},   {"box_id", box ? box->id : 0},
                 {"box_position", box ? box->position : 0},           {"box_quality", box ? box->quality : 0},
                 {"cost_cash", box ? OpenNowCash(call, *box) : 0},    {"video_coin", 0},
                 {"total_battle", call.Me().wins + call.Me().losses}, {"popup", login.at("popup")},
                 {"special_time", login.at("special_time")},          {"day_active", false},
                 {"day_active_chest", login.at("day_active_chest")}};
    data.update(call.Balances());
    return data;
}

// A match's result: its code is spent; a win pays the prize and brings the arena's box, if it gives one.
// Wins in the online arenas also count toward the master box.
json Settle(GameCall& call, bool win, int64_t prize, std::optional<int> boxQuality, int arena,
            bool toMaster) {
    call.SpendCode();
    Player& me = call.Me();
    std::optional<Box> box;
    if (win) {
        ++me.wins;
        if (toMaster) ++me.masterWins;
        me.coin += prize;
        state::AddWeeklyWinnings(call, prize);
        if (boxQuality) box = WinBox(call, *boxQuality, arena);
    } else {
        ++me.losses;
    }
    return ResultReply(call, box);
}

json MatchResult(GameCall& call) {
    const json& arena = OpenArena(call, "/arenas", "match_id");
    call.Int("round", 0, 4);
    return Settle(call, call.Flag("result"), arena.at("price").get<int64_t>(),
                  arena.at("boxQuality").get<int>(), arena.at("id").get<int>(), true);
}

// The result of the match made in that arena: a win takes the pot, the player's fee (paid when the match
// was made) and the opponent's stake, and brings the arena's box. Settled once.
json AsymmetricSettle(GameCall& call) {
    const json& arena = AsymmetricArena(call, "match_id");
    call.Int("round", 0, 4);
    const Timer pending = call.Store().GetTimer(call.Me().id, state::kAsymmetricMatch);
    if (pending.day == 0 || pending.day != arena.at("id").get<int64_t>())
        call.Refuse(result::kBadUpload, "no asymmetric match waits for its result in this arena");
    const bool win = call.Flag("result");
    const json* chest = call.Data().Row("/asymmetricBoxes", "id", arena.at("box_id").get<int64_t>());
    json reply = Settle(call, win, arena.at("bet_coin").get<int64_t>() + pending.count,
                        chest ? std::optional<int>(chest->at("quality").get<int>()) : std::nullopt,
                        arena.at("id").get<int>(), false);
    call.Store().SetTimer(call.Me().id, state::kAsymmetricMatch, Timer{});
    return reply;
}

// A free join (after a video) spends the code the game fetched for it; a paid join carries whatever code the
// game last held, and its fee is taken on its own ("cash/decrement").
json HuntingMatch(GameCall& call) {
    const json& arena = OpenArena(call, "/huntingArenas", "match_id");
    if (call.Flag("is_free")) call.SpendCode();
    json data = {{"opp_info", Opponent(call)},
                 {"time", arena.at("time")},
                 {"wind_change_rate", arena.at("windChangeRate")},
                 {"wind_speed", arena.at("windSpeed")},
                 {"aiShootTime", arena.at("aiShootTime")},
                 {"winRate", arena.at("winRate")},
                 {"angle", arena.at("angle")}};
    data.update(call.Balances());
    return data;
}

json HuntingSettle(GameCall& call) {
    const json& arena = OpenArena(call, "/huntingArenas", "match_id");
    const int64_t mine = call.Int("my_score", 0, kMaxScore);
    const int64_t ai = call.Int("ai_score", 0, kMaxScore);
    call.IntList("score_list", 0, kMaxScore);
    call.Int("miss_times", 0, kMaxScore);
    // A drawn hunt is the player's win, as the game's result window shows it.
    return Settle(call, mine >= ai, arena.at("price").get<int64_t>(), std::nullopt, arena.at("id").get<int>(),
                  false);
}

// A share of `count` in `total` as a whole percentage ("50%"); "0%" of none.
std::string Rate(size_t count, size_t total) {
    return std::to_string(total == 0 ? 0 : (count * 100 + total / 2) / total) + "%";
}

// The day of a stored time (seconds since the epoch, UTC) as "YYYY-MM-DD".
std::string Day(int64_t at) {
    const std::time_t t = static_cast<std::time_t>(at);
    std::tm day{};
    gmtime_r(&t, &day);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

// A member of a stored record, or null when the record lacks it or does not read.
json Member(const std::string& record, const char* key) {
    const json parsed = json::parse(record, nullptr, false);
    return parsed.is_object() && parsed.contains(key) ? parsed.at(key) : json();
}

// The player's challenges, newest first: the sharer and his shots from the shared record, the player's own
// shots and outcome from his upload, with the counts and rates of all of them.
json ChallengeCareer(GameCall& call) {
    const std::vector<ChallengeHistoryEntry> history = call.Store().ChallengeHistory(call.Me().id);
    json info = json::array();
    size_t won = 0, lost = 0, drawn = 0;
    for (const ChallengeHistoryEntry& entry : history) {
        won += entry.result == 1;
        lost += entry.result == 0;
        drawn += entry.result != 1 && entry.result != 0;
        info.push_back({{"opp_info", Member(entry.shared, "opp_info")},
                        {"opp_grades", Member(entry.shared, "grades")},
                        {"self_grades", Member(entry.record, "grades")},
                        {"score", entry.score},
                        {"result", entry.result},
                        {"created_at", Day(entry.at)}});
    }
    const size_t total = history.size();
    return {{"info", info},
            {"total", std::to_string(total)},
            {"win", Rate(won, total)},
            {"lose", Rate(lost, total)},
            {"drawn", Rate(drawn, total)}};
}

// The record in the body's "data": a JSON object, or a text holding one.
json RecordField(GameCall& call, const std::string& what) {
    const json* record = call.Body().contains("data") ? &call.Body().at("data") : nullptr;
    if (!record || (!record->is_object() && !record->is_string()))
        call.Refuse(result::kBadUpload, "no " + what);
    const std::string text = record->is_string() ? record->get<std::string>() : record->dump();
    json parsed = ParseOutsideJson(text);
    if (!parsed.is_object())
        call.Refuse(result::kBadUpload, "the " + what + " is not a JSON object of at most " +
                                            std::to_string(kMaxJsonDepth) + " levels");
    return parsed;
}

json ShareChallenge(GameCall& call) {
    const json parsed = RecordField(call, "shared match record");
    return {{"challenge_id", call.Store().AddChallenge(call.Me().id, parsed.dump(), call.Now())}};
}

// A challenger's outcome, kept with the challenge it answers: "result" 1 win, 2 draw, 0 loss, as its "score"
// of set points ("mine:theirs") says.
json ChallengeOutcome(GameCall& call) {
    const std::optional<int64_t> challenge = call.Store().ChallengeRow(call.Text("challenge_id"));
    if (!challenge) call.Refuse(result::kBadUpload, "no such challenge");
    const json outcome = RecordField(call, "challenge result");
    const json* result = outcome.contains("result") ? &outcome.at("result") : nullptr;
    const json* score = outcome.contains("score") ? &outcome.at("score") : nullptr;
    if (!result || !result->is_number_integer() || !score || !score->is_string())
        call.Refuse(result::kBadUpload, "the challenge result needs a whole \"result\" and a text \"score\"");
    const std::string points = score->get<std::string>();
    int mine = -1;
    int theirs = -1;
    char end = 0;
    if (std::sscanf(points.c_str(), "%d:%d%c", &mine, &theirs, &end) != 2 || mine < 0 || theirs < 0)
        call.Refuse(result::kBadUpload, "the challenge score \"" + points + "\" is not two set points");
    const int64_t told = result->get<int64_t>();
    if (told != (mine > theirs ? 1 : mine == theirs ? 2 : 0))
        call.Refuse(result::kBadUpload, "the challenge result does not match its score " + points);
    call.Store().AddChallengeResult(*challenge, call.Me().id, static_cast<int>(told), points, outcome.dump(),
                                    call.Now());
    return nullptr;
}

json ChallengeInfo(GameCall& call) {
    const std::optional<std::string> record = call.Store().Challenge(call.Text("challenge_id"));
    if (!record) call.Refuse(result::kBadUpload, "no such challenge");
    return json::parse(*record);
}

// The Wi-Fi match's coin settlement, sent by the host: the loser pays the winner the bet, at most what the
// loser holds.
json WifiSettlement(GameCall& call) {
    const std::string winnerId = call.Text("winner_id");
    const std::string loserId = call.Text("lose_id");
    const int64_t bet = call.Int("bet", 0, kMaxBet);
    Player& me = call.Me();
    if (winnerId == loserId || (winnerId != me.userId && loserId != me.userId)) {
        call.Refuse(result::kBadUpload, "the settlement is not between the sender and another player");
    }
    call.SpendCode();
    std::optional<Player> other = call.Store().FindByUserId(winnerId == me.userId ? loserId : winnerId);
    if (!other) call.Refuse(result::kBadUpload, "no such player");
    Player& winner = winnerId == me.userId ? me : *other;
    Player& loser = winnerId == me.userId ? *other : me;
    const int64_t paid = std::min(bet, loser.coin);
    loser.coin -= paid;
    winner.coin += paid;
    ++winner.wins;
    ++loser.losses;
    call.Store().Save(*other);
    return {{"list",
             {{{"user_id", winner.userId}, {"current_coin", winner.coin}},
              {{"user_id", loser.userId}, {"current_coin", loser.coin}}}}};
}

// The players ranked by wins (national: of the player's country), the player's own row included, with the
// coins each won this week. The places are written as text, as the lists show them.
json RankRows(GameCall& call, bool national) {
    // Two texts, so that each reads its index in order and stops at the limit.
    constexpr const char* kColumns =
        "SELECT user_id, name, nick_name, facebook_id, country, head_id, frame_id, id FROM players ";
    SqliteStatement s(call.Store().Database(),
                      std::string(kColumns) + (national ? "WHERE country = ? ORDER BY wins DESC, id LIMIT ?"
                                                        : "ORDER BY wins DESC, id LIMIT ?"));
    if (national) s.Bind(1, call.Me().country).Bind(2, call.Data().Int("/rank/rows"));
    else s.Bind(1, call.Data().Int("/rank/rows"));
    json rows = json::array();
    while (s.Step()) {
        rows.push_back({{"user_id", s.Text(0)},
                        {"name", s.Text(2)},
                        {"user_name", s.Text(1)},
                        {"facebook_id", s.Text(3)},
                        {"country", s.Text(4)},
                        {"head_url", ""},
                        {"head_id", s.Int(5)},
                        {"frame_id", s.Int(6)},
                        {"gold", state::WeeklyWinnings(call, s.Int(7))},
                        {"rank_reward_box_id", 0},
                        {"rank_reward_box_quality", 0},
                        {"rank", std::to_string(rows.size() + 1)}});
    }
    return rows;
}

// The player's place in `rows`, counted from 1; 0 when he has none.
int64_t OwnPlace(GameCall& call, const json& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].at("user_id") == call.Me().userId) return static_cast<int64_t>(i) + 1;
    }
    return 0;
}

// This week's list only: the server keeps no final list of a past week, so last week reads as empty.
json Ranking(GameCall& call) {
    const bool national = call.Int("type", 0, 1) == 0;
    json rows = RankRows(call, national);
    const int64_t place = OwnPlace(call, rows);
    return {{"unlock_status", call.Me().newestLevel >= call.Data().Int("/rank/unlockLevel")},
            {"reset_time", std::to_string(state::SecondsToWeekEnd(call.Now()))},
            {"current_rank", place > 0 ? std::to_string(place) : "-"},
            {"last_rank", "-"},
            {"gold", state::WeeklyWinnings(call, call.Me().id)},
            {"last_gold", 0},
            {"week", std::move(rows)},
            {"last_week", json::array()},
            {"reward", call.Data().Rule("/rank/rewards")}};
}

// One group at the first level; the week's outcome "stays" and no reward waits to be claimed.
json Ladder(GameCall& call) {
    const std::string type = call.Text("type");
    if (type != "realtime" && type != "checkout")
        call.Refuse(result::kBadUpload, "ladder type \"" + type + "\"");
    json rows = RankRows(call, false);
    return {{"ladder_info",
             {{"ladder_level", 0},
              {"reset_time", std::to_string(state::SecondsToWeekEnd(call.Now()))},
              {"user_id", call.Me().userId},
              {"ladder_status", 1},
              {"rank_current", OwnPlace(call, rows)},
              {"rank_reward_id", 0}}},
            {"rank", std::move(rows)}};
}

}  // namespace

std::vector<Route> MatchRoutes() {
    return {
        {"match/info", Access::Player, &Arenas},
        {"battle/match", Access::Player, &Match},
        {"battle/upload", Access::Player, &KeepUpload},
        {"battle/result/upload", Access::Player, &MatchResult},
        {"asymmetric/info", Access::Player, &AsymmetricArenas},
        {"asymmetric/chest_config", Access::Player, &AsymmetricBoxes},
        {"asymmetric/match", Access::Player, &AsymmetricMatch},
        {"asymmetric/settle", Access::Player, &AsymmetricSettle},
        {"hunting/info", Access::Player, &HuntingArenas},
        {"hunting/match", Access::Player, &HuntingMatch},
        {"hunting/upload", Access::Player, &KeepUpload},
        {"hunting/settle", Access::Player, &HuntingSettle},
        {"challenge/career", Access::Player, &ChallengeCareer},
        {"challenge/info", Access::Player, &ChallengeInfo},
        {"upload/challenge/info", Access::Player, &ShareChallenge},
        {"upload/challenge/result", Access::Player, &ChallengeOutcome},
        {"upload/wifpvp/coin", Access::Player, &WifiSettlement},
        {"rank/info", Access::Player, &Ranking},
        {"ladder/rank", Access::Player, &Ladder},
    };
}

}  // namespace server
