#pragma once

#include <string>
#include <vector>

#include "src/data/JsonMapper.h"
#include "src/rewards/RewardData.h"

namespace game {

// One mail of the inbox. Its texts join with the mail work.
struct EmailCellData {
    std::string id;
    bool have_read = false;
    bool have_attachment = false;
    std::vector<RewardData> rewards;

    void Map(JsonMapper::Reader& r) {
        r.Field("id", id).Field("have_read", have_read).Field("have_attachment", have_attachment);
        r.Records("rewards", rewards);
    }
};

}  // namespace game
