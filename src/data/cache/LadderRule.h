#pragma once

#include <vector>

#include "src/data/store/JsonMapper.h"

namespace game {

// One weekly-ladder level's rule: the income bonus and the head and frame that the level unlocks.
struct LadderRule {
    int ladder_level = 0;
    int income_add = 0;
    int frame_id = 0;
    int head_id = 0;
    std::vector<int> frame_ids;
    int rise = 0;
    int drop = 0;

    void Map(JsonMapper::Reader& r) {
        r.Field("ladder_level", ladder_level).Field("income_add", income_add).Field("frame_id", frame_id);
        r.Field("head_id", head_id).Field("frame_ids", frame_ids).Field("rise", rise).Field("drop", drop);
    }
};

}  // namespace game
