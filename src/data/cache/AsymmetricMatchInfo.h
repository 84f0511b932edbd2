#pragma once

#include "src/data/cache/AsymmetricBoxInfo.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// A recorded-opponent arena; `box_info` is filled by the client from `box_id`.
struct AsymmetricMatchInfo {
    int id = 0;
    int scene_id = 0;
    int bet_coin = 0;
    int box_id = 0;
    AsymmetricBoxInfo box_info;

    void Map(JsonMapper::Reader& r) {
        r.Field("id", id).Field("scene_id", scene_id).Field("bet_coin", bet_coin).Field("box_id", box_id);
        r.Record("box_info", box_info);
    }
};

}  // namespace game
