#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "src/data/records/OneShotData.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// A Wi-Fi shot upload or poll to the hosting phone, in the host's set and shot numbering.
struct OneRoundShotDataPvP {
    std::optional<OneShotData> shootData;  // none in a poll before the sender has shot (written as null)
    int playerIndex = 0;                   // the sender's index in the room
    int round = 0;                         // 1 to 4, 4 the shoot-off
    int shoot = 0;                         // 1 to 4 within the set

    void Map(JsonMapper::Reader& r) {
        if (r.Has("shootData")) {
            OneShotData shot;
            r.Record("shootData", shot);
            if (r.Ok()) shootData = shot;
        }
        r.Field("playerIndex", playerIndex).Field("round", round).Field("shoot", shoot);
    }
    nlohmann::ordered_json ToJson() const;
};

}  // namespace game
