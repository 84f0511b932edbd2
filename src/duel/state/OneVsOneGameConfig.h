#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/player/CurrentMatch.h"
#include "src/data/records/OneShotData.h"
#include "src/data/records/PvpRewardCondom.h"
#include "src/data/tables/EntryData.h"
#include "src/duel/state/ChallengeUploadData.h"
#include "src/duel/state/DataPvpData.h"
#include "src/duel/state/PlayerData.h"
#include "src/duel/state/PvpCondom.h"
#include "src/rewards/LoseGiftData.h"

namespace game {

class Breath;
class Target;

// The state and rules of the current duel, shared by the online match (mode 3), the Wi-Fi match (4) and the
// recorded challenge (5), and by the shooting core: turns, sets and shots, the shot clock, both players' shot
// tables and set points, the match reply and the records built for sharing. Player 1 is always the local
// player, player 2 the opponent. Process-wide static fields; the instance holds only the wind. Only Init
// resets the per-match fields (those marked "Init"); the others keep the last match's values until their
// writers replace them. Main thread only.
class OneVsOneGameConfig {
public:
    // The score record of a result upload: each side's set values, comma-separated, sets in order.
    struct ScoreToJson {
        std::string win;  // the side with more set points; the opponent on level points
        std::string lose;

        nlohmann::ordered_json ToJson() const;  // {"win": ..., "lose": ...} in this order
    };

    static constexpr int kSets = 4;  // three sets and the shoot-off
    static constexpr int kShootOff = 4;

    static OneVsOneGameConfig& GetInstance();

    static int pvpEntry;                               // arena number of the online match, from 1
    static inline std::shared_ptr<EntryData>& curEntry = CurrentMatch::duelEntry;        // the arena of the match, shared with the arena list
    static int sceneId;                                // `scene_id` of the accepted match reply
    static std::optional<PvpCondom> resData;           // the accepted match reply (mode 3)
    static std::optional<DataPvpData> oppRecordData;   // the recorded challenger (mode 5)
    static std::optional<DataPvpData> selfRecordData;  // Init: the player's record built for sharing
    static std::string challenge_id;                   // the challenge opened from a share link
    static inline std::optional<PvpRewardData>& rewardData = CurrentMatch::duelReward;    // reward of the finished online match
    static std::optional<LoseGiftData> loseGift;       // Init: offer after a lost online match
    static std::shared_ptr<const std::string> player2Tex;  // the opponent's head picture; null: none
    static constexpr const char* kOppHeadKey = "pvp_opponent";  // player2Tex's key in the picture cache
    static engine::Handle<Target> CurTarget1;
    static engine::Handle<Target> CurTarget2;
    static engine::Handle<engine::GameObject> Hand1;
    static engine::Handle<engine::GameObject> Hand2;
    static engine::Handle<Breath> HandBreath1;
    static engine::Handle<Breath> HandBreath2;
    static int CurGrade;  // ring score of the shot in flight, -1 a miss; written by the arrow

    // Init: the per-match counters.
    static int turn;       // whose turn: 1 or 2 (Wi-Fi: the room's player index)
    static int turnCount;  // shots taken in the set: 0 to 3, 0 to 1 in the shoot-off
    static int palyer1ShotIndex;
    static int palyer2ShotIndex;
    static int round;           // 1 to 3 the sets, 4 the shoot-off, 5 after it
    static int LogicTurnCount;  // the Wi-Fi host's shot and set counters
    static int LogicRound;
    static int totalRounds;  // sets of a finished Wi-Fi match
    static float counter;    // seconds left on the shot clock
    static float limite;     // full shot clock, seconds: 20 until the first Init, then 15
    static bool roundIncreaed;
    static bool pvpover;
    static bool willShootOff;
    static bool hasGetWifiResult;
    static std::optional<PlayerData> battleData;  // the Wi-Fi host's last game state; not Init
    static ShotTable Player1Grades;               // Init: 4 sets of 2 empty slots
    static ShotTable Player2Grades;
    static inline int& Player1WonSet = CurrentMatch::setsWon1;
    static inline int& Player2WonSet = CurrentMatch::setsWon2;

    float Wind = 0;   // the set's wind strength
    int WindDir = 0;  // 1 when the set's signed wind speed is above 0, else 0

    // Resets the per-match fields; `turn` becomes RealPVPGameData::first_index, which the caller sets first.
    void Init();
    // The score record of the sets before `round` as JSON text.
    std::string GetJsonScore() const;
    ScoreToJson GetScoreRecord() const;

    static bool IsMyTurn();
    static bool IsMeFirst();
    // Slot of a shot: 0 in the shoot-off, else 1 for shot numbers above 2. `playerIndex` is not used.
    static int TurnIndex(int turncount, int playerIndex = 0);
    // Stores the local player's (the opponent's) shot of the current turn and, when it closes the set,
    // recomputes the set points. A shot of none is logged and leaves the slot empty.
    static void SetCurrentGrade(const std::optional<OneShotData>& shotData);
    static void SetCurrentGradeOpp(const std::optional<OneShotData>& shotData);
    // Set and shot both from 1; none for an empty slot.
    static std::optional<OneShotData> GetSelfGrade(int round, int shoot);
    static std::optional<OneShotData> GetOppGrade(int round, int shoot);
    // The slot of the current turn in the local tables.
    static std::optional<OneShotData> GetSelfCurrentGrade();
    static std::optional<OneShotData> GetOppCurrentGradeLocal();
    // The opponent's shot of the current turn from its source: the Wi-Fi host's state in mode 4, the
    // recorded challenger otherwise.
    static std::optional<OneShotData> GetOppCurrentGrade();
    // From the same source, the opponent's latest shot as it stood one turn earlier.
    static std::optional<OneShotData> GetOppPreGrade();
    // A set's total (set from 1): -1 when neither slot is shot, else the results of 0 and above summed.
    static int GetRoundTotalScoreSelf(int round);
    static int GetRoundTotalScoreOpp(int round);
    // The set points from both tables; in a Wi-Fi match the host reported over, the host's own.
    static void CalcBigScore();
    // The current set's target distance (the shoot-off's from round 4 on) from the mode's source.
    static float GetTargetDistance();
    static int GetTotalRoundsNormal();
    static int GetTotalRoundsChallenge();
    // Builds `selfRecordData` for sharing: the local player, Player1Grades, the source's target and sets.
    static void ConvertToDataPvpData(const PvpCondom& pvpData);
    static void ConvertToDataPvpData(const DataPvpData& pvpData);
    static ChallengeUploadData GetSelfUploadData();
    // Accepts a match reply of code "200": completes the opponent's shots and the set list, replaces unknown
    // equipment and stores it in `resData`. False, storing nothing, for a reply without any set; the caller
    // then treats it as a refusal.
    static bool CheckData(PvpCondom data);
    // Replaces unknown equipment of the recorded challenger by the starter items.
    static void CheckPvpData();

    static void Reset();  // the values at load, for the game reset

private:
    // The counters, flags and set points that a match start and the game reset both clear.
    static void ResetCounters();
    static int SetTotal(const ShotTable& table, int round);
    // The shot table of the opponent's source, null (logged) when the mode has none.
    static const ShotTable* OppSource();
    static void Store(ShotTable& table, const std::optional<OneShotData>& shotData, bool closesSet,
                      const char* who);
    static void BuildRecord(const TargetData& target, const std::vector<OneRoundState>& status);
};

}  // namespace game
