#pragma once

#include <string>

#include "src/challenge/DataPvpData.h"
#include "src/data/JsonMapper.h"

namespace game {

// The reply of "challenge/info": the shared match to play. Read with the converting mapper, since the
// server sends some text fields of the record as numbers.
struct ChallengeDataWapper {
    std::string code;
    std::string success;
    DataPvpData data;

    void Map(JsonMapper::Reader& r) { r.Field("code", code).Field("success", success).Record("data", data); }
};

}  // namespace game
