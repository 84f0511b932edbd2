/*
 * Holds one arrow level row, which Map fills from JSON keys spelled like the members. GameData
 * looks rows up by `id`, built as category * 100 + level: 20103 is level 3 of category 201.
 */
#pragma once

#include "src/data/store/JsonMapper.h"

namespace game {

// One level of an arrow ("config/arrow_level"); `defend` is the wind reduction in percent.
struct ArrowLevel {
    int id = 0;
    int cate_id = 0;
    double defend = 0;
    double bonus = 0;
    double defend_show = 0;
    double bonus_show = 0;
    // Exp that GameData::UpgradeArrow takes off when this level is left.
    int exp_to_next = 0;
    int coin_to_next = 0;
    double atk = 0;
    double atk_show = 0;
    double speed = 0;
    double speed_show = 0;

    void Map(JsonMapper::Reader& r) {
        r.Field("id", id).Field("cate_id", cate_id).Field("defend", defend).Field("bonus", bonus);
        r.Field("defend_show", defend_show).Field("bonus_show", bonus_show).Field("exp_to_next", exp_to_next);
        r.Field("coin_to_next", coin_to_next).Field("atk", atk).Field("atk_show", atk_show);
        r.Field("speed", speed).Field("speed_show", speed_show);
    }
};

}  // namespace game
