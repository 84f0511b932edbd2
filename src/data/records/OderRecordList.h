#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "src/data/records/OderRecord.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// One of the four order journals ("_start", "_finish", "_fail", "_cancel") of a player.
struct OderRecordList {
    std::vector<OderRecord> list;

    void Map(JsonMapper::Reader& r) { r.Records("list", list); }
    // The file's JSON text, fields in record order.
    std::string ToJson() const;
    // Removes, for each entry of `sent`, one entry equal to it in every field; the others keep their order.
    // Answers how many were removed.
    size_t RemoveSent(const OderRecordList& sent);
};

}  // namespace game
