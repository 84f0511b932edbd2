#pragma once

#include <vector>

#include "src/data/cache/RewardData.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// The wheel state of "spin/info". `cost` is 0 while today's free spin is there; `discount` switches the super
// wheel's discount badge on; `video_time` is the seconds from the reply until the next video spin, 100 when
// the reply leaves it out. The resource ids go back with every spin of their wheel; the lists are the ten
// cells of each wheel and the showcase items beside it.
struct LuckyWheelData {
    static constexpr int kDefaultVideoTime = 100;

    int cost = 0;
    int super_cost = 0;
    bool discount = false;
    int resource_id = 0;
    int super_resource_id = 0;
    int video_time = kDefaultVideoTime;
    std::vector<RewardData> lists;
    std::vector<RewardData> super_lists;
    std::vector<RewardData> special_list;
    std::vector<RewardData> super_special_list;

    void Map(JsonMapper::Reader& r) {
        r.Field("cost", cost).Field("super_cost", super_cost).Field("discount", discount);
        r.Field("resource_id", resource_id).Field("super_resource_id", super_resource_id);
        r.Field("video_time", video_time);
        r.Records("lists", lists).Records("super_lists", super_lists);
        r.Records("special_list", special_list).Records("super_special_list", super_special_list);
    }
};

}  // namespace game
