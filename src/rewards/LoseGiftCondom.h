#pragma once

#include <optional>
#include <string>

#include "src/data/store/JsonMapper.h"
#include "src/rewards/LoseGiftData.h"

namespace game {

// The reply of "checkpoint/upload/fail": the lose gift on offer, if the server sent one.
struct LoseGiftCondom {
    std::string code;
    std::string success;
    std::optional<LoseGiftData> data;

    void Map(JsonMapper::Reader& r) {
        r.Field("code", code).Field("success", success);
        if (!r.Has("data")) return;
        data.emplace();
        r.Record("data", *data);
    }
};

}  // namespace game
