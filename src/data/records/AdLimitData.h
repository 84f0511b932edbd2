#pragma once

#include "src/data/store/JsonMapper.h"

namespace game {

// The day's rewarded-video allowance; no video is offered while `ad_last` is 0 or less.
struct AdLimitData {
    int ad_limit = 0;
    int ad_last = 0;  // views left today

    void Map(JsonMapper::Reader& r) { r.Field("ad_limit", ad_limit).Field("ad_last", ad_last); }
};

}  // namespace game
