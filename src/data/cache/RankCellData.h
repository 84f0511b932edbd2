#pragma once

#include <cstdint>
#include <string>

#include "src/data/cache/ShopCardsData.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// One row of a ladder, national or global list.
struct RankCellData {
    std::string name;         // account name: the fallback display name and the key of a `head_url` picture
    std::string user_id;      // equal to the local player's id on the player's own row
    std::string user_name;    // display name
    std::string facebook_id;  // social id: digits Facebook, "apple..." Apple, other text WeChat, empty none
    std::string rank;         // the place as displayed
    std::string country;      // picks the flag
    std::string head_url;     // a head picture to download
    int64_t gold = 0;         // coins won this week
    int head_id = 0;          // built-in head picture; 0 = none
    int frame_id = 0;
    int rank_reward_box_id = 0;  // 0 = the place carries no reward box
    int rank_reward_box_quality = 0;
    ShopCardsData rand_reward_box_item;

    bool operator==(const RankCellData&) const = default;

    void Map(JsonMapper::Reader& r) {
        r.Field("name", name).Field("user_id", user_id).Field("user_name", user_name);
        r.Field("facebook_id", facebook_id).Field("rank", rank).Field("country", country);
        r.Field("head_url", head_url)
            .Field("gold", gold)
            .Field("head_id", head_id)
            .Field("frame_id", frame_id);
        r.Field("rank_reward_box_id", rank_reward_box_id)
            .Field("rank_reward_box_quality", rank_reward_box_quality);
        r.Record("rand_reward_box_item", rand_reward_box_item);
    }
};

}  // namespace game
