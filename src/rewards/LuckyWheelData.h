#pragma once

#include "src/data/JsonMapper.h"

namespace game {

// The lucky-wheel state: the price of a paid spin (0 when the next one is free) and the seconds until a
// video spin is offered again. The prize lists join with the wheel work.
struct LuckyWheelData {
    int cost = 0;
    int super_cost = 0;
    int discount = 0;
    int video_time = 0;

    void Map(JsonMapper::Reader& r) {
        r.Field("cost", cost).Field("super_cost", super_cost).Field("discount", discount);
        r.Field("video_time", video_time);
    }
};

}  // namespace game
