#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// An owned item in the login reply: its level id as text and the cards collected toward the next level.
struct ItemData {
    std::string id;
    int exp = 0;

    void Map(JsonMapper::Reader& r) { r.Field("id", id).Field("exp", exp); }
};

}  // namespace game
