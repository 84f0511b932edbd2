#pragma once

#include "src/data/store/JsonMapper.h"

namespace game {

// Attribution counters.
struct AdjustRecord {
    int VideoShowNum = 0;
    bool InterVideoEvent = false;
    int Act_Battle = 0;
    int VideoShowNum10 = 0;  // unused, kept for the file layout

    void Map(JsonMapper::Reader& r) {
        r.Field("VideoShowNum", VideoShowNum).Field("InterVideoEvent", InterVideoEvent);
        r.Field("Act_Battle", Act_Battle).Field("VideoShowNum10", VideoShowNum10);
    }
};

}  // namespace game
