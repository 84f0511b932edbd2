#pragma once

#include <optional>
#include <vector>

#include "src/data/records/PurchaseRecord.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// The purchase journal of one player. A new journal has no list.
struct PurchaseRecordList {
    std::optional<std::vector<PurchaseRecord>> list;

    void Map(JsonMapper::Reader& r) {
        if (!r.Has("list")) return;
        std::vector<PurchaseRecord> entries;
        r.Records("list", entries);
        if (r.Ok()) list = std::move(entries);
    }
};

}  // namespace game
