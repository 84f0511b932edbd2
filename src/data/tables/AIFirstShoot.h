#pragma once

#include "src/data/store/JsonMapper.h"

namespace game {

// The computer opponent's answer to the player's first shot ("config/FirstShoot"), keyed by `FirstShoot`.
struct AIFirstShoot {
    int FirstShoot = 0;
    int AiShoot = 0;
    int AiShootRandom = 0;

    void Map(JsonMapper::Reader& r) {
        r.Field("FirstShoot", FirstShoot).Field("AiShoot", AiShoot).Field("AiShootRandom", AiShootRandom);
    }
};

}  // namespace game
