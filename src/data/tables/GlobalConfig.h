/*
 * Carries one row of numeric limits and reductions, filled by Map, which hands each float to the
 * reader. GameData holds the last row read, and a reload whose table is empty keeps the earlier
 * values.
 */
#pragma once

#include "src/data/store/JsonMapper.h"

namespace game {

// The global table ("config/vx_globalConfig"): stat-bar maxima and the hunting damage reductions.
struct GlobalConfig {
    float max_atk_show = 0;
    float max_speed_show = 0;
    float MaxDefend = 0;
    float max_atk_add_show = 0;
    float max_range_show = 0;
    float MaxControl = 0;
    float MaxPullSpeed = 0;
    float MaxAimSpeed = 0;
    float MaxZoom = 0;
    float DistanceReduce = 0;
    float PercentReduce = 0;

    // Each quoted key must match the JSON spelling exactly, mixed case included, whatever the
    // member is called.
    void Map(JsonMapper::Reader& r) {
        r.Field("max_atk_show", max_atk_show).Field("max_speed_show", max_speed_show);
        r.Field("MaxDefend", MaxDefend).Field("max_atk_add_show", max_atk_add_show);
        r.Field("max_range_show", max_range_show).Field("MaxControl", MaxControl);
        r.Field("MaxPullSpeed", MaxPullSpeed).Field("MaxAimSpeed", MaxAimSpeed).Field("MaxZoom", MaxZoom);
        r.Field("DistanceReduce", DistanceReduce).Field("PercentReduce", PercentReduce);
    }
};

}  // namespace game
