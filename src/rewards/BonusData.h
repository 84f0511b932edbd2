#pragma once

#include "src/data/JsonMapper.h"

namespace game {

// Free-coin and video-reward state; `receive`: free coins can be claimed now (the clock also sets it when
// the bonus countdown ends). Its other members join with the bonus work.
struct BonusData {
    bool receive = false;
    int reset_time = 0;  // seconds from the server's stamp until the coins can be claimed

    void Map(JsonMapper::Reader& r) {
        r.Field("receive", receive);
        r.Field("reset_time", reset_time);
    }
};

}  // namespace game
