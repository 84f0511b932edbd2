#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// The computer opponent's second shot ("config/SecondShoot"), keyed by the text `CoShoot`.
struct AISecondShoot {
    std::string CoShoot;
    int AiShoot = 0;

    void Map(JsonMapper::Reader& r) { r.Field("CoShoot", CoShoot).Field("AiShoot", AiShoot); }
};

}  // namespace game
