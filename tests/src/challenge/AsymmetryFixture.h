#pragma once

#include "src/data/cache/AsymmetricBoxInfo.h"
#include "src/data/cache/AsymmetricMatchInfo.h"

namespace challenge_test {

inline game::AsymmetricBoxInfo Box(int id, int quality, int common, int rare, int legend) {
    game::AsymmetricBoxInfo box;
    box.id = id;
    box.quality = quality;
    box.common = common;
    box.rare = rare;
    box.legend = legend;
    return box;
}

// An arena as the sync service leaves it: its box resolved.
inline game::AsymmetricMatchInfo Arena(int id, int fee, const game::AsymmetricBoxInfo& box) {
    game::AsymmetricMatchInfo arena;
    arena.id = id;
    arena.bet_coin = fee;
    arena.box_id = box.id;
    arena.box_info = box;
    return arena;
}

}  // namespace challenge_test
