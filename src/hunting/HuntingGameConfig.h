#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "src/duel/arena/EntryData.h"

namespace game {

// Static state of the current hunting match, as far as it is built: the arena, and where the hunting camera
// stands for the player (1) and for the computer hunter (2). Main thread only.
class HuntingGameConfig {
public:
    static std::shared_ptr<EntryData> curEntry;  // the hunting arena, shared with the arena list
    static engine::Vector3 readyPos1;
    static engine::Vector3 readyPos2;

    static void Reset();
};

}  // namespace game
