#pragma once

#include <vector>

#include "src/data/JsonMapper.h"
#include "src/rewards/EmailCellData.h"

namespace game {

// The mail inbox, in server order.
struct EmailListData {
    std::vector<EmailCellData> list;

    void Map(JsonMapper::Reader& r) { r.Records("list", list); }
};

}  // namespace game
