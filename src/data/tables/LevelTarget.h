#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// One target of a career level as the level data writes it; the career makes the shot's target set-up from
// it. Kinds are names ("Basic", "Windmill", ...) checked when the target is built.
struct LevelTarget {
    std::string TargetType = "Basic";
    std::string FrameType = "Basic";
    std::string TargetSurfaceType = "Basic";
    float TargetDistance = 10;  // scene units down the range
    float TargetOffset = 0;     // sideways
    float targetMoveSpeed =
        1;  // units per second for walks and slides, degrees per second for spins and rocks
    float TargetHeight = 0;
    bool IsHitRefresh = true;

    void Map(JsonMapper::Reader& r) {
        r.Field("TargetType", TargetType).Field("FrameType", FrameType);
        r.Field("TargetSurfaceType", TargetSurfaceType).Field("TargetDistance", TargetDistance);
        r.Field("TargetOffset", TargetOffset).Field("targetMoveSpeed", targetMoveSpeed);
        r.Field("TargetHeight", TargetHeight).Field("IsHitRefresh", IsHitRefresh);
    }
};

}  // namespace game
