#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// One occupied box slot of the home box page.
struct PvpBoxData {
    int position = 0;      // slot 1 to 4
    int coolDown = 0;      // seconds of unlocking: the full time until started, then the time left as of
                           // `moment`
    int quality = 0;       // 1 to 10 normal matches, 11 to 19 asymmetric ones
    std::string start_at;  // empty until the unlock started; the client writes "now" when it starts one
    std::string name;      // localisation term of the box's name
    std::string coin;      // coins inside, shown as sent
    std::string total;     // cards inside, decimal
    std::string level;     // arena level the box comes from, for its title term
    bool isNew = false;    // client side: just won, not yet landed in its slot
    std::string cash;      // cash inside, shown as sent
    int chest_id = 0;      // key into the asymmetric arena's box table
    float moment = 0;      // client side: real-time second at which the reply carrying coolDown arrived

    // What tells this box from another that lands in the same slot later; a box just won is a new box.
    std::string Key() const {
        if (isNew) return {};
        return std::to_string(quality) + "/" + std::to_string(chest_id) + "/" + name + "/" + level + "/" + coin +
               "/" + total + "/" + cash;
    }

    // Only a started unlock counts down, whatever coolDown says.
    bool Unlocking() const { return !start_at.empty(); }

    void Map(JsonMapper::Reader& r) {
        r.Field("position", position).Field("coolDown", coolDown).Field("quality", quality);
        r.Field("start_at", start_at).Field("name", name).Field("coin", coin).Field("total", total);
        r.Field("level", level).Field("isNew", isNew).Field("cash", cash).Field("chest_id", chest_id);
    }
};

}  // namespace game
