/*
 * Reads the login reply into LoginData and writes it out again as one text of "name: value" pairs.
 * Map fills each field from the JSON key of the same name; ToString first turns the nested records
 * and lists into JSON values, then feeds the fields one by one to a PairWriter, which joins them.
 * The two field lists are kept by hand, so a new field needs a line in each to be both read and
 * printed.
 */
#include "src/data/player/LoginData.h"

#include <nlohmann/json.hpp>

namespace game {

// Record reads one nested object through that type's own Map, Records a list of such objects, and
// Field a value the reader takes directly.
void LoginData::Map(JsonMapper::Reader& r) {
    r.Field("user_id", user_id).Field("head_id", head_id).Field("frame_id", frame_id).Field("sex", sex);
    r.Field("name", name).Field("nick_name", nick_name).Field("connection_id", connection_id);
    r.Field("facebook_id", facebook_id).Record("country", country).Field("coin", coin).Field("cash", cash);
    r.Field("item_id", item_id).Records("own_items", own_items).Field("box", box);
    r.Field("dayRewardReceive", dayRewardReceive).Field("freeSpin", freeSpin).Field("freeCoin", freeCoin);
    r.Field("inbox", inbox).Field("facebook_reward", facebook_reward).Field("special_gift", special_gift);
    r.Field("wheel_ad", wheel_ad).Field("map_ad", map_ad).Field("auto_jump_bonus", auto_jump_bonus);
    r.Field("immediate_jump_shop", immediate_jump_shop)
        .Field("rate", rate)
        .Field("share_reward", share_reward);
    r.Field("share_reward_receive", share_reward_receive).Field("popup", popup);
    r.Field("popup_normal", popup_normal).Field("popup_theme", popup_theme);
    r.Field("double_reward", double_reward)
        .Field("special_time", special_time)
        .Field("day_active", day_active);
    r.Record("day_active_chest", day_active_chest).Field("debug", debug);
    r.Field("consumption_coin", consumption_coin).Field("consumption_cash", consumption_cash);
    r.Field("normal_deeplink", normal_deeplink).Field("result_deeplink", result_deeplink);
    r.Field("language", language).Field("pay_user", pay_user).Field("unread", unread);
    r.Field("spin_reset_time", spin_reset_time).Field("new_user", new_user).Field("local_push", local_push);
    r.Field("test_percent", test_percent).Field("ladder_current", ladder_current);
    r.Field("current_week", current_week).Field("ladder_receive_status", ladder_receive_status);
    r.Records("ladder_rule", ladder_rule).Field("created_at", created_at);
    r.Field("arena_lock_status", arena_lock_status).Field("rank_show_status", rank_show_status);
    r.Field("bonus_show_status", bonus_show_status).Field("ar_show_status", ar_show_status);
    r.Field("user_tag", user_tag).Field("asymmetric", asymmetric);
}

namespace {

// Plain strings go in unquoted and unescaped, so a value holding ", " looks like the start of
// another pair and the text cannot be split back reliably.
class PairWriter {
public:
    void Add(const char* name, const std::string& value) {
        // The separator goes before each pair but the first, so none trails: "coin: 5, cash: 2".
        if (!text_.empty()) text_ += ", ";
        text_ += name;
        text_ += ": ";
        text_ += value;
    }
    // The std::string is built explicitly because a bare literal converts to bool in preference to
    // std::string, so the call would pick this same overload and recurse without end.
    void Add(const char* name, bool value) { Add(name, std::string(value ? "True" : "False")); }
    void Add(const char* name, int64_t value) { Add(name, std::to_string(value)); }
    // Without this overload an int argument would be ambiguous between bool and int64_t, as both
    // conversions rank the same.
    void Add(const char* name, int value) { Add(name, std::to_string(value)); }
    // dump() writes compact JSON here, and throws on a string that is not valid UTF-8.
    void Add(const char* name, const nlohmann::json& value) { Add(name, value.dump()); }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace

// Pairs follow the order in which Map reads the fields; user_tag and asymmetric, which Map reads
// last, are not written.
std::string LoginData::ToString() const {
    // nlohmann::json sorts object keys, so this prints like {"cost":0,"count":1,"name":"US"}, not
    // in the order given here.
    nlohmann::json countryJson = {{"name", country.name}, {"count", country.count}, {"cost", country.cost}};
    // Made an array at once so that a player without items prints "[]"; a default json value would
    // print "null". The ladder rules below start the same way.
    nlohmann::json owned = nlohmann::json::array();
    for (const ItemData& item : own_items) owned.push_back({{"id", item.id}, {"exp", item.exp}});
    nlohmann::json chest = {{"cost", day_active_chest.cost},
                            {"coin", day_active_chest.coin},
                            {"total", day_active_chest.total},
                            {"item_id", day_active_chest.item_id}};
    nlohmann::json rules = nlohmann::json::array();
    for (const LadderRule& rule : ladder_rule) {
        rules.push_back({{"ladder_level", rule.ladder_level},
                         {"income_add", rule.income_add},
                         {"frame_id", rule.frame_id},
                         {"head_id", rule.head_id},
                         {"frame_ids", rule.frame_ids},
                         {"rise", rule.rise},
                         {"drop", rule.drop}});
    }
    PairWriter w;
    w.Add("user_id", user_id);
    w.Add("head_id", head_id);
    w.Add("frame_id", frame_id);
    w.Add("sex", sex);
    w.Add("name", name);
    w.Add("nick_name", nick_name);
    w.Add("connection_id", connection_id);
    w.Add("facebook_id", facebook_id);
    w.Add("country", countryJson);
    w.Add("coin", coin);
    w.Add("cash", cash);
    // Wrapped by hand so that it takes the JSON overload and prints like the lists built above.
    w.Add("item_id", nlohmann::json(item_id));
    w.Add("own_items", owned);
    w.Add("box", box);
    w.Add("dayRewardReceive", dayRewardReceive);
    w.Add("freeSpin", freeSpin);
    w.Add("freeCoin", freeCoin);
    w.Add("inbox", inbox);
    w.Add("facebook_reward", facebook_reward);
    w.Add("special_gift", special_gift);
    w.Add("wheel_ad", wheel_ad);
    w.Add("map_ad", map_ad);
    w.Add("auto_jump_bonus", auto_jump_bonus);
    w.Add("immediate_jump_shop", immediate_jump_shop);
    w.Add("rate", rate);
    w.Add("share_reward", share_reward);
    w.Add("share_reward_receive", share_reward_receive);
    w.Add("popup", popup);
    w.Add("popup_normal", popup_normal);
    w.Add("popup_theme", popup_theme);
    w.Add("double_reward", double_reward);
    w.Add("special_time", special_time);
    w.Add("day_active", day_active);
    w.Add("day_active_chest", chest);
    w.Add("debug", debug);
    w.Add("consumption_coin", consumption_coin);
    w.Add("consumption_cash", consumption_cash);
    w.Add("normal_deeplink", normal_deeplink);
    w.Add("result_deeplink", result_deeplink);
    w.Add("language", language);
    w.Add("pay_user", pay_user);
    w.Add("unread", unread);
    w.Add("spin_reset_time", spin_reset_time);
    w.Add("new_user", new_user);
    w.Add("local_push", local_push);
    w.Add("test_percent", test_percent);
    w.Add("ladder_current", ladder_current);
    w.Add("current_week", current_week);
    w.Add("ladder_receive_status", ladder_receive_status);
    w.Add("ladder_rule", rules);
    w.Add("created_at", created_at);
    w.Add("arena_lock_status", arena_lock_status);
    w.Add("rank_show_status", rank_show_status);
    w.Add("bonus_show_status", bonus_show_status);
    w.Add("ar_show_status", ar_show_status);
    // Copied into the result, since Text() only refers to a string inside the local writer.
    return w.Text();
}

}  // namespace game
