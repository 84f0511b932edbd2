#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// A 1v1 result not yet uploaded. `field` 0 means nothing is pending.
struct LocalPvpResultRecord {
    std::string user_id;
    std::string vertificationCode;  // one-use code of the upload
    int field = 0;                  // match id
    int round = 0;
    bool win = false;
    std::string scoreJson;  // the match's score record

    void Map(JsonMapper::Reader& r) {
        r.Field("user_id", user_id).Field("vertificationCode", vertificationCode).Field("field", field);
        r.Field("round", round).Field("win", win).Field("scoreJson", scoreJson);
    }
};

}  // namespace game
