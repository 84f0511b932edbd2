#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"
#include "src/duel/state/HuntingEnterData.h"

namespace game {

// The reply of "hunting/match": the common header and the match. Read with the plain mapping.
struct HuntingCondom {
    std::string code = "200";
    std::string success = "true";
    HuntingEnterData data;

    void Map(JsonMapper::Reader& r) { r.Field("code", code).Field("success", success).Record("data", data); }
};

}  // namespace game
