#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"
#include "src/data/tables/EquipQuality.h"

namespace game {

// One equipment category ("config/category"): a three-digit id whose first digit is the kind (1 bow,
// 2 arrow, 3 sight).
struct Category {
    int id = 0;
    std::string name;  // localisation term
    EquipQuality quality = EquipQuality::Normal;
    int max_level = 0;
    int price = 0;

    void Map(JsonMapper::Reader& r) {
        int q = static_cast<int>(quality);
        r.Field("id", id).Field("name", name).Field("quality", q).Field("max_level", max_level);
        r.Field("price", price);
        if (!r.Ok()) return;
        if (q < static_cast<int>(EquipQuality::Normal) || q > static_cast<int>(EquipQuality::Legend)) {
            r.Refuse("quality", "must be 1 to 4, not " + std::to_string(q));
            return;
        }
        quality = static_cast<EquipQuality>(q);
    }
};

}  // namespace game
