#pragma once

#include <vector>

#include "src/data/TargetData.h"

namespace game {

// The players' indexes of the current duel and the Wi-Fi room's set list. The online and recorded duels set
// the indexes to (1 or 2), 1 and 2; the Wi-Fi room sets them from the room. Main thread.
class RealPVPGameData {
public:
    static int first_index;  // the first shooter
    static int my_index;     // the local player
    static int other_index;  // the opponent
    static std::vector<OneRoundState> oneRoundStates;  // the Wi-Fi match's sets 1 to 3 and shoot-off

    // The Wi-Fi match's target distance of the current set (OneVsOneGameConfig::round).
    static float GetTargetDistance();
    static void Reset();
};

}  // namespace game
