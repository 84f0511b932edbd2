#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/data/cache/LadderRule.h"
#include "src/data/cache/RandomBoxData.h"
#include "src/data/player/CountryData.h"
#include "src/data/player/ItemData.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// The `data` record of the login reply: 57 fields in the server's order.
struct LoginData {
    std::string user_id;
    int head_id = 0;
    int frame_id = 0;
    std::string sex;
    std::string name;
    std::string nick_name;
    std::string connection_id;
    std::string facebook_id;
    CountryData country;
    int64_t coin = 0;
    int64_t cash = 0;
    std::vector<std::string> item_id;  // equipped level ids
    std::vector<ItemData> own_items;
    bool box = false;
    bool dayRewardReceive = false;
    bool freeSpin = false;
    bool freeCoin = false;
    bool inbox = false;
    bool facebook_reward = false;
    bool special_gift = false;
    bool wheel_ad = false;
    bool map_ad = false;
    bool auto_jump_bonus = false;
    bool immediate_jump_shop = false;
    bool rate = false;
    int share_reward = 0;
    bool share_reward_receive = false;
    bool popup = false;
    bool popup_normal = false;
    bool popup_theme = false;
    bool double_reward = false;
    int special_time = 0;
    bool day_active = false;
    RandomBoxData day_active_chest;
    std::string debug;
    int consumption_coin = 0;
    int consumption_cash = 0;
    std::string normal_deeplink;
    std::string result_deeplink;
    std::string language;
    bool pay_user = false;
    int unread = 0;
    int spin_reset_time = 0;
    bool new_user = false;
    bool local_push = false;
    int test_percent = 0;
    int ladder_current = 0;
    std::string current_week;
    int ladder_receive_status = 0;
    std::vector<LadderRule> ladder_rule;
    std::string created_at;  // Unix seconds as decimal text
    bool arena_lock_status = false;
    bool rank_show_status = false;
    bool bonus_show_status = false;
    bool ar_show_status = false;
    std::string user_tag;  // A/B group
    bool asymmetric = false;

    void Map(JsonMapper::Reader& r);

    // "name: value" pairs joined by ", " for the first 55 fields (not `user_tag` and `asymmetric`); lists
    // and nested records are written as JSON, booleans as "True"/"False".
    std::string ToString() const;
};

}  // namespace game
