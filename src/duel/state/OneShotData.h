#pragma once

namespace game {

// One duel shot as graded: the grade 0 to 11 (-1 no score), the distance from the nearest centre and the
// direction of the hit from it in degrees.
struct OneShotData {
    bool valid = false;
    int result = -1;
    float distance = 0;
    float angle = 0;
};

}  // namespace game
