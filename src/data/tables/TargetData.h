#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "src/data/store/JsonMapper.h"

namespace game {

// A match's moving target: its frame asset name and movement speed.
struct TargetData {
    std::string name;
    float speed = 0;

    void Map(JsonMapper::Reader& r) { r.Field("name", name).Field("speed", speed); }
    nlohmann::ordered_json ToJson() const;
};

// One set of a match: target distance in metres and the signed wind speed (its absolute value is the
// strength; above 0 blows in direction 1).
struct OneRoundState {
    float distance = 0;
    float speed = 0;

    void Map(JsonMapper::Reader& r) { r.Field("distance", distance).Field("speed", speed); }
    nlohmann::ordered_json ToJson() const;

    // The set of `round` in a match's set list: entries 0 to 2 for sets 1 to 3, entry 3 (the shoot-off) for
    // any other round. A list too short gives its last entry, an empty one {0, 0}; both are logged naming
    // `source`.
    static OneRoundState OfRound(const std::vector<OneRoundState>& sets, int round, std::string_view source);
    static float DistanceOfRound(const std::vector<OneRoundState>& sets, int round, std::string_view source) {
        return OfRound(sets, round, source).distance;
    }
};

}  // namespace game
