#pragma once

#include <string>
#include <vector>

#include "src/data/JsonMapper.h"
#include "src/duel/arena/EntryData.h"

namespace game {

// The arena-list reply (online or hunting), kept whole.
struct EntryCondom {
    std::string code;
    bool success = false;
    std::vector<EntryData> data;

    void Map(JsonMapper::Reader& r) { r.Field("code", code).Field("success", success).Records("data", data); }
};

}  // namespace game
