#pragma once

#include <string>
#include <vector>

#include "src/data/cache/EmailCellData.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// The mail inbox, in server order.
struct EmailListData {
    std::vector<EmailCellData> list;

    void Map(JsonMapper::Reader& r) { r.Records("list", list); }
};

// Mail ids as the mail requests carry them: joined by ",", in the given order.
inline std::string JoinEmailIds(const std::vector<std::string>& ids) {
    std::string list;
    for (const std::string& id : ids) list += (list.empty() ? "" : ",") + id;
    return list;
}

}  // namespace game
