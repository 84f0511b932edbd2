#pragma once

#include "src/data/store/JsonMapper.h"

namespace game {

// One level of a sight ("config/sight_level"); `id` is the level id (category id and two level digits).
struct SightLevel {
    int id = 0;
    int cate_id = 0;
    double zoom = 0;
    double aim_speed = 0;
    double zoom_show = 0;
    double aim_speed_show = 0;
    int exp_to_next = 0;   // cards the next level needs
    int coin_to_next = 0;  // coins the upgrade costs
    int showDis = 0;
    bool realShowDis = false;  // the sight shows the target distance: showDis == 1, set by the table reader

    void Map(JsonMapper::Reader& r) {
        r.Field("id", id).Field("cate_id", cate_id).Field("zoom", zoom).Field("aim_speed", aim_speed);
        r.Field("zoom_show", zoom_show).Field("aim_speed_show", aim_speed_show);
        r.Field("exp_to_next", exp_to_next).Field("coin_to_next", coin_to_next).Field("showDis", showDis);
        r.Field("realShowDis", realShowDis);
    }
};

}  // namespace game
