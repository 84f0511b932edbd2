#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// A player's summary inside challenge records: name, nation, social id, head and equipped categories.
struct PlayerInfoData {
    std::string user_name;
    std::string country;
    std::string facebook_id;  // empty: none (written as null)
    int head = 0;
    int bow = 0;
    int arrow = 0;
    int sight = 0;

    void Map(JsonMapper::Reader& r) {
        r.Field("user_name", user_name).Field("country", country).Field("facebook_id", facebook_id);
        r.Field("head", head).Field("bow", bow).Field("arrow", arrow).Field("sight", sight);
    }
    nlohmann::ordered_json ToJson() const;
};

}  // namespace game
