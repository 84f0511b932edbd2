/*
 * Holds the static state of both duel sides and reads the Wi-Fi match's current set out of
 * oneRoundStates. The current set number comes from OneVsOneGameConfig::round, so the distance and
 * wind change as soon as that counter moves. Reset is hooked to the game reset when the program's
 * statics are initialised.
 */
#include "src/duel/state/RealPVPGameData.h"

#include "src/data/tables/GameData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/shell/scenes/GameSingletons.h"

namespace game {

bool RealPVPGameData::gameStarted = false;
int RealPVPGameData::first_index = 1;
int RealPVPGameData::other_index = 1;
SinglePlayerData RealPVPGameData::selfData;
std::optional<SinglePlayerData> RealPVPGameData::oppData;
TargetData RealPVPGameData::targetData;
std::vector<OneRoundState> RealPVPGameData::oneRoundStates;

namespace {
// The lambda runs for its side effect, registering Reset; its true only gives the constant a
// value.
const bool kRealPVPGameDataRegistered = [] {
    GameSingletons::OnReset([] { RealPVPGameData::Reset(); });
    return true;
}();
constexpr const char* kSource = "the Wi-Fi room";
}  // namespace

float RealPVPGameData::GetTargetDistance() {
    return OneRoundState::DistanceOfRound(oneRoundStates, OneVsOneGameConfig::round, kSource);
}

float RealPVPGameData::GetRoundWind() {
    return OneRoundState::OfRound(oneRoundStates, OneVsOneGameConfig::round, kSource).speed;
}

void RealPVPGameData::CheckData() {
    // Without an opponent there is no equipment to check; the local player's is left alone.
    if (!oppData) return;
    const GameData& game = GameData::GetInstance();
    oppData->bow = game.ValidBow(oppData->bow);
    oppData->arrow = game.ValidArrow(oppData->arrow);
    oppData->sight = game.ValidSight(oppData->sight);
}

void RealPVPGameData::Reset() {
    (void)kRealPVPGameDataRegistered;
    gameStarted = false;
    first_index = 1;
    // my_index refers to CurrentMatch::myIndex, so this resets that field too. Both sides then
    // hold 1 until a room or match sets them.
    my_index = 1;
    other_index = 1;
    selfData = {};
    oppData.reset();
    targetData = {};
    oneRoundStates.clear();
}

}  // namespace game
