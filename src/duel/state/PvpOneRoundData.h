#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "src/data/records/OneShotData.h"

namespace game {

// One of the player's shots of a closed set as the set upload carries it.
struct OneRoundShotData {
    static constexpr float kMaxDistance = 1.5f;  // also the distance of a shot that was not released

    int result = 0;  // ring score; 0 for a shot that was not released
    float distance = 0;

    // A time-out or an empty slot goes as {0, 1.5}; a distance beyond 1.5 as 1.5.
    static OneRoundShotData FromShot(const std::optional<OneShotData>& shot);
    nlohmann::ordered_json ToJson() const;
};

// The upload of one closed set ("battle/upload").
struct PvpOneRoundData {
    int round = 0;                        // 1 to 3, 4 the shoot-off
    int field = 0;                        // arena id
    std::vector<OneRoundShotData> shots;  // two, one in the shoot-off

    // The set's record from the player's slots of that set: both slots, the shoot-off only slot 0.
    static PvpOneRoundData OfSet(int round, int field, const std::vector<std::optional<OneShotData>>& slots);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace game
