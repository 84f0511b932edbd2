#pragma once

#include <vector>

#include "src/data/cache/FreeBoxData.h"
#include "src/data/cache/PvpBoxData.h"
#include "src/data/replies/SyncReply.h"

namespace game {

// The home box page: the free box, the master box and the occupied slots (one entry per position).
struct BoxData {
    FreeBoxData free_box;
    FreeBoxData major_box_box;
    std::vector<PvpBoxData> box;

    void Map(JsonMapper::Reader& r) {
        r.Record("free_box", free_box).Record("major_box_box", major_box_box).Records("box", box);
    }
};

// The answer of the box list request.
using BoxDataCondom = SyncReply<BoxData>;

}  // namespace game
