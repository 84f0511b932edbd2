/*
 * Holds one bow level row; Map reads each member from the JSON key of the same name, so renaming a
 * key means changing the table too. GameData finds the row by `id`: category 101 starts at 10101.
 */
#pragma once

#include "src/data/store/JsonMapper.h"

namespace game {

// One level of a bow ("config/bow_level"); `atk_add` is an attack bonus fraction.
struct BowLevel {
    int id = 0;
    int cate_id = 0;
    double controllability = 0;
    double pull_speed = 0;
    double controllability_show = 0;
    double pull_speed_show = 0;
    // Compared with the owned exp when AddItem decides on a dot, and subtracted by
    // GameData::UpgradeBow.
    int exp_to_next = 0;
    int coin_to_next = 0;
    double atk_add = 0;
    double atk_add_show = 0;
    double range = 0;
    double range_show = 0;

    void Map(JsonMapper::Reader& r) {
        r.Field("id", id).Field("cate_id", cate_id).Field("controllability", controllability);
        r.Field("pull_speed", pull_speed).Field("controllability_show", controllability_show);
        r.Field("pull_speed_show", pull_speed_show).Field("exp_to_next", exp_to_next);
        r.Field("coin_to_next", coin_to_next).Field("atk_add", atk_add).Field("atk_add_show", atk_add_show);
        r.Field("range", range).Field("range_show", range_show);
    }
};

}  // namespace game
