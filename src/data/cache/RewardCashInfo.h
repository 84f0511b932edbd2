#pragma once

#include "src/data/store/JsonMapper.h"

namespace game {

// The lucky cash reward after a game: `status` true when one will be offered.
struct RewardCashInfo {
    bool status = false;
    int cash = 0;

    void Map(JsonMapper::Reader& r) { r.Field("status", status).Field("cash", cash); }
};

}  // namespace game
