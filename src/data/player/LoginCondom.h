#pragma once

#include <string>

#include "src/data/player/LoginData.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// The login reply: the reply header and `data`.
struct LoginCondom {
    std::string code = "200";
    std::string success = "true";
    LoginData data;

    void Map(JsonMapper::Reader& r) { r.Field("code", code).Field("success", success).Record("data", data); }
};

}  // namespace game
