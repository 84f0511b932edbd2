#pragma once

#include <cstdint>
#include <string>

#include "src/data/JsonMapper.h"

namespace game {

// One Wi-Fi player as the hosting phone keeps him; also this phone's own record and the opponent's.
struct SinglePlayerData {
    std::string user_id;
    std::string user_name;
    std::string head_url;     // never sent by the clients: null in the host's records
    std::string facebook_id;  // "null" when there is none
    std::string device_id;
    std::string name;      // fallback display name: "Player1" for the host, "Player2" for the guest
    int player_index = 0;  // 1 the host, 2 the guest
    int head = 0;          // 0: the social picture
    int bow = 0;           // equipped category ids
    int arrow = 0;
    int sight = 0;
    int64_t total_coin = 0;
    int64_t bet = 0;
    int entry_id = 0;  // the Wi-Fi arena

    void Map(JsonMapper::Reader& r) {
        r.Field("user_id", user_id).Field("user_name", user_name).Field("head_url", head_url);
        r.Field("facebook_id", facebook_id).Field("device_id", device_id).Field("name", name);
        r.Field("player_index", player_index).Field("head", head).Field("bow", bow).Field("arrow", arrow);
        r.Field("sight", sight).Field("total_coin", total_coin).Field("bet", bet).Field("entry_id", entry_id);
    }
};

}  // namespace game
