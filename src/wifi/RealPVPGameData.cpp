/*
 * Holds the duel's player indexes and set list, and looks up the current set's target distance by
 * OneVsOneGameConfig::round. The reset hook restores the indexes 1, 1 and 2 and empties the list.
 */
#include "src/wifi/RealPVPGameData.h"

#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/shell/GameSingletons.h"

namespace game {

int RealPVPGameData::first_index = 1;
int RealPVPGameData::my_index = 1;
int RealPVPGameData::other_index = 2;
std::vector<OneRoundState> RealPVPGameData::oneRoundStates;

namespace {
const bool registered = [] {
    GameSingletons::OnReset([] { RealPVPGameData::Reset(); });
    return true;
}();
}  // namespace

float RealPVPGameData::GetTargetDistance() {
    return OneRoundState::DistanceOfRound(oneRoundStates, OneVsOneGameConfig::round, "the Wi-Fi room");
}

// Mentioning `registered` keeps the constant from counting as unused.
void RealPVPGameData::Reset() {
    (void)registered;
    first_index = 1;
    my_index = 1;
    other_index = 2;
    oneRoundStates.clear();
}

}  // namespace game
