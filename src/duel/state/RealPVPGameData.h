#pragma once

#include <optional>
#include <vector>

#include "src/data/player/CurrentMatch.h"
#include "src/data/tables/TargetData.h"
#include "src/duel/state/SinglePlayerData.h"

namespace game {

// The two sides of the current duel on this phone. The online and recorded duels set only the indexes (1, 2
// and the first shooter); the Wi-Fi lobby and room set everything from the room. The fields live for the
// whole run and are overwritten by the next room or match. Main thread.
class RealPVPGameData {
public:
    static bool gameStarted;  // the Wi-Fi room's match has started
    static int first_index;   // the first shooter
    static inline int& my_index = CurrentMatch::myIndex;  // the local player
    static int other_index;   // the opponent
    static SinglePlayerData selfData;
    static std::optional<SinglePlayerData> oppData;  // as the host returned it; none once the room is left
    static TargetData targetData;
    static std::vector<OneRoundState> oneRoundStates;  // the Wi-Fi match's sets 1 to 3 and shoot-off

    // The Wi-Fi match's target distance and signed wind of the current set (OneVsOneGameConfig::round);
    // a list shorter than four sets lends its last one.
    static float GetTargetDistance();
    static float GetRoundWind();
    // Makes the opponent's equipment usable here: a bow, arrow or sight category this phone's item table
    // lacks becomes the first of its kind (101, 201, 301).
    static void CheckData();
    static void Reset();
};

}  // namespace game
