#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// One Wi-Fi player as the hosting phone keeps him. Read converting from a field-form body (every value a
// JSON string, numbers as decimal text); written plain.
struct SinglePlayerData {
    std::string user_id;
    std::string user_name;
    std::string head_url;     // the clients never send it: written null while empty
    std::string facebook_id;  // "null" when the player has no social id
    std::string device_id;
    std::string name;  // fallback display name: "Player1" for the host, "Player2" for the guest
    int player_index = 0;
    int head = 0;  // head picture number; 0 the social picture
    int bow = 0;
    int arrow = 0;
    int sight = 0;
    int64_t total_coin = 0;
    int64_t bet = 0;
    int entry_id = 0;

    void Map(JsonMapper::Reader& r) {
        r.Field("user_id", user_id).Field("user_name", user_name).Field("head_url", head_url);
        r.Field("facebook_id", facebook_id).Field("device_id", device_id).Field("name", name);
        r.Field("player_index", player_index).Field("head", head).Field("bow", bow).Field("arrow", arrow);
        r.Field("sight", sight).Field("total_coin", total_coin).Field("bet", bet).Field("entry_id", entry_id);
    }
    nlohmann::ordered_json ToJson() const;
};

}  // namespace game
