#pragma once

#include "src/challenge/DataPvpStaging.h"
#include "src/duel/battle/DuelGame.h"

namespace game {

// The scene controller of a recorded challenge (mode 5), made from "prefab/gamelogic/DataPvpGame" behind the
// loading screen: the player against the shots of OneVsOneGameConfig::oppRecordData in the arena
// OneVsOneGameConfig::curEntry. Creation turns deep-link challenges off, empties the head picture and
// resource caches, puts the shot camera on the main camera and listens on the bus; the first frame makes the
// player side 1 and first shooter and resets the duel state. Its stage (DataPvpStaging) is built behind the
// loading screen. The turn cycle is the online duel's, except that the player opens every set and the
// shoot-off, wind and distances come from the record, the opponent replays the recorded shots (a recorded
// time-out times out again) and the match never outlasts the record. Nothing is uploaded here; the match
// window uploads the result. Everything it makes is its child and goes with it on "CLOSE_ONEVSONE". Main
// thread only.
class DataPvpGame : public DuelGame {
public:
    DataPvpStaging staging{*this};

    // The recorded opponent's clock ran out: his shot is a time-out again.
    void OppTimeOut();
    // The turn, set and end rules after a shot; the record's number of sets ends the match at the latest.
    void NextTurn() override;

protected:
    DuelStaging& Stage() override { return staging; }
    // The player is side 1 and opens every set.
    void BeginMatch() override;
    // The recorded set's wind.
    float SetWind() const override;
    void ShowGameWindow() override;
    // Either side's clock times out here: the recorded opponent's as his record says.
    void ClockRanOut() override;
};

}  // namespace game
