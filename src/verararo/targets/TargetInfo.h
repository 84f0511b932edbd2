#pragma once

#include <string>

namespace game {

// How one target is set up: its kinds by name (checked when the target is built), its placement and the speed
// of its movement. Every mode builds one per target; the target keeps its own copy.
struct TargetInfo {
    std::string TargetType = "Basic";         // a Target::TargetType name
    std::string FrameType = "Basic";          // a Target::FrameType name; also names the frame asset
    std::string TargetSurfaceType = "Basic";  // a TargetSurface::TargetSurfacetype name
    float TargetDistance = 10;                // down the range (z), scene units
    float TargetOffset = 0;                   // sideways (x)
    // Scene units per second for way-point walks (absolute value) and the side slide; degrees per second for
    // the spinning and rocking frames (sign kept).
    float targetMoveSpeed = 1;
    float TargetHeight = 0;  // (y)
    bool IsHitRefresh =
        true;  // career, non-Basic targets: rebuild after a hit (true) or hide the hit surface
};

}  // namespace game
