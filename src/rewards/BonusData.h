#pragma once

#include "src/data/JsonMapper.h"

namespace game {

// Free-coin and video-reward state; `receive`: free coins can be claimed now (the clock also sets it when
// the bonus countdown ends). Its other members join with the bonus work.
struct BonusData {
    bool receive = false;

    void Map(JsonMapper::Reader& r) { r.Field("receive", receive); }
};

}  // namespace game
