#pragma once

#include <string>
#include <vector>

#include "src/data/JsonMapper.h"
#include "src/data/OderRecord.h"

namespace game {

// One of the four order journals ("_start", "_finish", "_fail", "_cancel") of a player.
struct OderRecordList {
    std::vector<OderRecord> list;

    void Map(JsonMapper::Reader& r) { r.Records("list", list); }
    // The file's JSON text, fields in record order.
    std::string ToJson() const;
};

}  // namespace game
