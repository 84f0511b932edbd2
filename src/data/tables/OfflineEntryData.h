#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/data/store/JsonMapper.h"
#include "src/data/tables/EntryData.h"

namespace game {

// One Wi-Fi arena ("config/match_config"). `entry`, `wind` and `distance` are not in the row: the table
// reader builds them from the row's fields. `speed_N` is "min,max" wind of set N; `target` is
// "number,speed" choices separated by ";".
struct OfflineEntryData {
    std::shared_ptr<EntryData> entry;  // the logged-out arena record, shared like a downloaded one
    int id = 0;
    std::string name;
    int fee = 0;
    int price = 0;
    std::vector<std::string> wind;
    std::vector<float> distance;
    std::string speed_1;
    std::string speed_2;
    std::string speed_3;
    std::string speed_4;
    double distance_1 = 0;
    double distance_2 = 0;
    double distance_3 = 0;
    double distance_4 = 0;
    std::string target;
    std::string unlock_desc;
    int unlock_num = 0;

    void Map(JsonMapper::Reader& r) {
        r.Field("id", id).Field("name", name).Field("fee", fee).Field("price", price);
        r.Field("speed_1", speed_1).Field("speed_2", speed_2).Field("speed_3", speed_3);
        r.Field("speed_4", speed_4).Field("distance_1", distance_1).Field("distance_2", distance_2);
        r.Field("distance_3", distance_3).Field("distance_4", distance_4).Field("target", target);
        r.Field("unlock_desc", unlock_desc).Field("unlock_num", unlock_num);
    }
};

}  // namespace game
