#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/data/player/CurrentMatch.h"
#include "src/data/records/PvpRewardCondom.h"
#include "src/data/tables/ArrowLevel.h"
#include "src/data/tables/BowLevel.h"
#include "src/data/tables/EntryData.h"
#include "src/data/tables/SightLevel.h"
#include "src/duel/state/HuntingCondom.h"
#include "src/net/HuntingResultNetData.h"

namespace game {

class Breath;
class HuntingGameWindow;

// Static state of the current hunting match, one set per process, overwritten for each match: the arena and
// the server's match reply, both hunters' hands and stand points, scores, attack cool-downs, the wind round
// and the player's shot record. The matching window fills it before the match, the controller, HUD, animals
// and archers read and write it during play, the result windows read it after. Distances are metres, times
// seconds. Main thread only.
class HuntingGameConfig {
public:
    static constexpr float kMaxDistance = 60;

    static HuntingGameConfig& GetInstance();  // carries no state of its own

    static engine::Handle<HuntingGameWindow> gameWindow;   // the HUD while it is shown
    static engine::Handle<engine::Transform> Hand1;        // the player's first-person hand
    static engine::Handle<Breath> HandBreath1;             // its animator, PlayerIndex 1
    static engine::Handle<engine::Transform> Hand2;        // the AI hunter's hand
    static engine::Handle<Breath> HandBreath2;             // its animator, PlayerIndex 2
    static std::shared_ptr<const std::string> player2Tex;  // the opponent's head picture; null: none
    static constexpr const char* kOppHeadKey = "hunting_opponent";  // player2Tex's key in the picture cache
    static std::optional<HuntingCondom> resData;           // the "hunting/match" reply
    static inline std::optional<PvpRewardData>& rewardData = CurrentMatch::huntingReward;        // the "hunting/settle" reply's data
    // The hunting arena chosen for this match: its id names map, shrubs and music and is the match id, its
    // `useEditorLevel` chooses the scene layout. Shared with the arena list.
    static inline std::shared_ptr<EntryData>& curEntry = CurrentMatch::huntingEntry;
    static int player1Score;
    static int player2Score;
    static float player1AtkCD;  // cool-downs after an animal's attack
    static float player2AtkCD;
    static int round;        // index of the current wind round into resData->data.wind_speed
    static int playerIndex;  // the hunter whose arrow hit an animal last: 1 player, 2 AI
    static int shootIndex;   // arrows the player released
    // One entry per animal hit by the player's arrows, in shot order: its kill points when the hit killed
    // it, else 0; and the shot distance of each.
    static std::vector<int32_t> scoreList;
    static std::vector<float> distanceList;
    static engine::Vector3 readyPos1;  // the player's shooting position
    static engine::Vector3 readyPos2;  // the AI hunter's
    static engine::Vector3 cameraPos;  // where the camera aims from while the player draws
    static float Wind;                 // the current round's wind speed, 0 or more
    static int WindDir;                // 1 when the round's wind value is positive, else 0

    // The hunting range's depth: the shot camera's limit and the length of an arrow's flight.
    static float GetMaxDistance() { return kMaxDistance; }
    // Before each match: cool-downs, scores, round and shot record cleared, the stand point and the aiming
    // position set again. The reply, the hands, `readyPos2` and the wind stay.
    static void Init();
    // The opponent's bow, arrow and sight level ids whose category the item table lacks become 10101, 20101
    // and 30101. Nothing without a reply.
    static void CheckMatchData();
    // Replaces the reply's `wind_speed`, sent as the two bounds of a round's wind speed, by the per-round
    // wind list: int(time / wind_change_rate) + 1 rounds, each a uniform speed between the bounds, negated
    // on an even draw (the sign is the direction). A reply without two bounds gets no wind, one without a
    // positive round length a single round; both logged. Nothing without a reply.
    static void MakeWindList();
    // The match reply's opponent; without a reply one with the default levels 10101, 20101 and 30101.
    static const OppInfoData& Opp();
    // The opponent's level records through ValidBowLevel, ValidArrowLevel and ValidSightLevel; a bare
    // record, logged, when the table lacks even the default.
    static BowLevel OppBowLevel();
    static ArrowLevel OppArrowLevel();
    static SightLevel OppSightLevel();
    // The player's shot record as the result upload sends it.
    static HuntingResultNetData ResultNetData();

    static void Reset();
};

}  // namespace game
