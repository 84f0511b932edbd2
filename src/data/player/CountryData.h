#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// The player's country in the login reply: its code, free changes left and the price of a change.
struct CountryData {
    std::string name;
    int count = 0;
    int cost = 0;

    void Map(JsonMapper::Reader& r) { r.Field("name", name).Field("count", count).Field("cost", cost); }
};

}  // namespace game
