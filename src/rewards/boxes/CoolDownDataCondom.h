#pragma once

#include "src/data/replies/SyncReply.h"

namespace game {

// A slot's countdown after a video cut it.
struct CoolDownData {
    int coolDown = 0;  // seconds left, counted from the reply's arrival

    void Map(JsonMapper::Reader& r) { r.Field("coolDown", coolDown); }
};

using CoolDownDataCondom = SyncReply<CoolDownData>;

}  // namespace game
