#pragma once

#include "src/data/store/JsonMapper.h"

namespace game {

// The free box or the master box of the home box page.
struct FreeBoxData {
    int count = 0;       // boxes ready to open
    int reset_time = 0;  // seconds from `moment` until the next box
    int progress = 0;    // master box only: wins collected toward the 10 needed
    float moment = 0;    // client side: real-time second at which the reply carrying reset_time arrived

    void Map(JsonMapper::Reader& r) {
        r.Field("count", count).Field("reset_time", reset_time).Field("progress", progress);
    }
};

}  // namespace game
