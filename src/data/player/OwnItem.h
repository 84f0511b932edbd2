#pragma once

#include "src/data/store/JsonMapper.h"

namespace game {

// One owned equipment category: its current level id, the cards collected toward the next level, and the
// category id.
struct OwnItem {
    int id = 0;
    int exp = 0;
    int cate_id = 0;

    void Map(JsonMapper::Reader& r) { r.Field("id", id).Field("exp", exp).Field("cate_id", cate_id); }
};

}  // namespace game
