#pragma once

#include "engine/core/Math.h"

namespace game {

// One shot described to the other phones: where the arrow left the bow and the aim point 30 units ahead of
// the camera, both in the session's world frame.
struct ArArrowShoot {
    engine::Vector3 origin;
    engine::Vector3 hitPos;
};

}  // namespace game
