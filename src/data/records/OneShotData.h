#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "src/data/store/JsonMapper.h"

namespace game {

// One shot of one player in any duel mode, as the target graded it. A time-out is {false, -1, -1, -1}.
struct OneShotData {
    bool valid = false;  // an arrow was released (a hit or a miss); false when the shot clock ran out
    int result = 0;      // ring score; -1 a miss, an arrow on the other player's target or a time-out
    float distance = 0;  // from the target centre, in the target's units
    float angle = 0;     // around the centre, degrees

    void Map(JsonMapper::Reader& r) {
        r.Field("valid", valid).Field("result", result).Field("distance", distance).Field("angle", angle);
    }
    bool operator==(const OneShotData&) const = default;
    nlohmann::ordered_json ToJson() const;
    // The log text: "Valid: True, Result: 9, Distance: 0.12, Angle: 180".
    std::string ToString() const;
};

// A player's shots of a duel by set (sets 1 to 3, then the shoot-off) and slot (the player's first and
// second shot of the set; the shoot-off uses slot 0). An empty slot has not been shot.
using ShotTable = std::vector<std::vector<std::optional<OneShotData>>>;

// The table as JSON arrays, an empty slot as null.
nlohmann::ordered_json ShotTableToJson(const ShotTable& table);

}  // namespace game
