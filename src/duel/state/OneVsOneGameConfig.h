#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "src/duel/arena/EntryData.h"
#include "src/duel/state/OneShotData.h"

namespace game {

class Target;

// The state of the current duel shared by the online, recorded and Wi-Fi matches and the shooting core: whose
// turn it is, the set and shot being played, both lanes' targets, the set distances and every graded shot.
// The match code fills it; only what the shooting core reads and writes is here so far. Main thread only.
class OneVsOneGameConfig {
public:
    static OneVsOneGameConfig& GetInstance();

    static int turn;       // 1 or 2: the player shooting now
    static int round;      // the current set from 1; 4 is the shoot-off
    static int turnCount;  // shots taken in the set
    static engine::Handle<Target> CurTarget1;
    static engine::Handle<Target> CurTarget2;
    // Target distance of sets 1 to 3 and, last, of the shoot-off; the match fills it from its record (the
    // server's match reply, the opponent record or the Wi-Fi match record).
    static std::vector<float> setDistances;
    static int CurGrade;  // grade of the shot in flight, -1 a miss; written by the arrow
    static int Player1WonSet;
    static int Player2WonSet;
    static bool willShootOff;
    // Sets the recorded challenger played; the challenge entry fills it from the opponent record.
    static int challengeSetCount;
    // The arena of the current or last 1v1 match; its id is the match id of the quit upload.
    static std::optional<EntryData> curEntry;

    float Wind = 0;   // the current shot's wind strength
    int WindDir = 0;  // 0 or 1

    static bool IsMyTurn();
    // Sets 1 to 3 take entries 0 to 2, the shoot-off the last; 0 with a logged error when the match has
    // given no distance for the set.
    static float GetTargetDistance();
    // Stores the shot in the shooter's (`turn`) list of the current set at the current shot's place.
    static void SetCurrentGrade(const OneShotData& shot);
    // The stored shot of the current set and shot of the player and of the opponent; an empty record when
    // none is stored.
    static OneShotData GetSelfCurrentGrade();
    static OneShotData GetOppCurrentGradeLocal();
    // Set points from both players' stored shots: per set 1 to 3 the higher total (results of 0 and above)
    // gets a point, level totals give both one, a set neither has shot is skipped; a shoot-off shot by both
    // gives the point to the smaller distance among released shots (the player on equal distances).
    static void CalcBigScore();
    static int GetTotalRoundsChallenge() { return challengeSetCount; }
    // {"win": ..., "lose": ...}: each player's totals of the sets before the current one, joined with ",";
    // "win" is the player with at least as many won sets as the other, the opponent on a tie.
    static nlohmann::json GetJsonScore();

    static void Reset();

private:
    using Shots = std::vector<std::vector<std::optional<OneShotData>>>;  // by set, then shot; none: not taken
    static OneShotData StoredOf(int player);
    static int SetTotal(const Shots& sets, size_t set);  // -1 when the player took no shot in it
    static Shots grades1_;
    static Shots grades2_;
};

}  // namespace game
