#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/data/player/ServerBalances.h"
#include "src/data/store/JsonMapper.h"
#include "src/duel/state/OppInfoData.h"

namespace game {

// The `data` of a hunting match reply. `time` and `wind_change_rate` are seconds; after the reply `time` is
// the running match clock and `wind_speed`, sent as the two bounds of a round's wind, is replaced by the
// per-round wind list (sign: direction, size: speed).
struct HuntingEnterData {
    OppInfoData opp_info;
    float time = 0;
    float wind_change_rate = 0;
    std::vector<float> wind_speed;
    std::string aiShootTime;  // "a,b": seconds the AI hunter takes before each shot
    ServerBalances balances;
    int winRate = 0;  // the AI hunter's hit chance in percent
    float angle = 0;  // the AI hunter's field of view in degrees

    void Map(JsonMapper::Reader& r) {
        r.Record("opp_info", opp_info).Field("time", time).Field("wind_change_rate", wind_change_rate);
        r.Field("wind_speed", wind_speed).Field("aiShootTime", aiShootTime);
        balances.Map(r);
        r.Field("winRate", winRate).Field("angle", angle);
    }
};

}  // namespace game
