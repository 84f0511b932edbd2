#pragma once

namespace game {

// A career level record, as far as the shot reads it: the shooting distance (ray length, distance bar).
// The level file's other fields join it with the level records' own work.
struct LevelInfo {
    int levelId = 0;
    int hitChance = 0;
    float TargetDistance = 0;
};

}  // namespace game
