#pragma once

#include "src/data/store/JsonMapper.h"

namespace game {

// One star box of the career map ("config/star"): three boxes per stretch of the star bar.
struct StarData {
    int id = 0;
    int star = 0;  // stars the box needs
    int quality = 0;

    void Map(JsonMapper::Reader& r) { r.Field("id", id).Field("star", star).Field("quality", quality); }
};

}  // namespace game
