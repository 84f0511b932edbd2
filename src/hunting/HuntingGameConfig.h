#pragma once

#include "engine/core/Math.h"

namespace game {

// Static state of the current hunting match, as far as the shooting core reads it: where the hunting camera
// stands for the player (1) and for the computer hunter (2). Main thread only.
class HuntingGameConfig {
public:
    static engine::Vector3 readyPos1;
    static engine::Vector3 readyPos2;

    static void Reset();
};

}  // namespace game
