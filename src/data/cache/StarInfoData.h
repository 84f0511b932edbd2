#pragma once

#include <vector>

#include "src/data/store/JsonMapper.h"

namespace game {

// One career star box: its id and whether its reward was taken.
struct StarLevelData {
    int id = 0;
    bool claimed = false;

    void Map(JsonMapper::Reader& r) { r.Field("id", id).Field("claimed", claimed); }
};

// The career star rewards: the stars earned and one entry per star box, in box order.
struct StarInfoData {
    int star = 0;
    std::vector<StarLevelData> levels;

    void Map(JsonMapper::Reader& r) { r.Field("star", star).Records("levels", levels); }
};

}  // namespace game
