/*
 * Keeps the state of a one-on-one archery match and scores it. The opponent and the set plan come
 * from a match reply that CheckData completes, from a recorded challenge, or from the hosting
 * phone's battleData. Init must run before the first shot, because it builds the shot tables and
 * sets the starting turn. SetCurrentGrade and SetCurrentGradeOpp then file shots by round and
 * turnCount, and the shot that closes a set makes CalcBigScore recount the set points. The upload
 * and record methods read the results.
 */
#include "src/duel/state/OneVsOneGameConfig.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/text/JsonText.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/targets/Target.h"

namespace game {

int OneVsOneGameConfig::pvpEntry = 1;
int OneVsOneGameConfig::sceneId = 1;
std::optional<PvpCondom> OneVsOneGameConfig::resData;
std::optional<DataPvpData> OneVsOneGameConfig::oppRecordData;
std::optional<DataPvpData> OneVsOneGameConfig::selfRecordData;
std::string OneVsOneGameConfig::challenge_id;
std::optional<LoseGiftData> OneVsOneGameConfig::loseGift;
std::shared_ptr<const std::string> OneVsOneGameConfig::player2Tex;
engine::Handle<Target> OneVsOneGameConfig::CurTarget1;
engine::Handle<Target> OneVsOneGameConfig::CurTarget2;
engine::Handle<engine::GameObject> OneVsOneGameConfig::Hand1;
engine::Handle<engine::GameObject> OneVsOneGameConfig::Hand2;
engine::Handle<Breath> OneVsOneGameConfig::HandBreath1;
engine::Handle<Breath> OneVsOneGameConfig::HandBreath2;
int OneVsOneGameConfig::CurGrade = 0;
int OneVsOneGameConfig::turn = 1;
int OneVsOneGameConfig::turnCount = 0;
int OneVsOneGameConfig::palyer1ShotIndex = 0;
int OneVsOneGameConfig::palyer2ShotIndex = 0;
int OneVsOneGameConfig::round = 1;
int OneVsOneGameConfig::LogicTurnCount = 0;
int OneVsOneGameConfig::LogicRound = 1;
int OneVsOneGameConfig::totalRounds = 1;
float OneVsOneGameConfig::counter = 15;
float OneVsOneGameConfig::limite = 20;
bool OneVsOneGameConfig::roundIncreaed = false;
bool OneVsOneGameConfig::pvpover = false;
bool OneVsOneGameConfig::willShootOff = false;
bool OneVsOneGameConfig::hasGetWifiResult = false;
std::optional<PlayerData> OneVsOneGameConfig::battleData;
// Player 1 is the local player. Both tables have no rows until Init, and again after Reset, so a
// shot sent to Store then is logged and dropped.
ShotTable OneVsOneGameConfig::Player1Grades;
ShotTable OneVsOneGameConfig::Player2Grades;

namespace {

constexpr float kShotClock = 15;       // seconds per turn once a match has started
constexpr float kFirstShotClock = 20;  // the clock's length before the first match
constexpr float kSetSpread = 0.8f;     // generated opponent shots, distance from the centre
constexpr float kShootOffSpread = 0.5f;

const bool kOneVsOneGameConfigRegistered = [] {
    GameSingletons::OnReset([] { OneVsOneGameConfig::Reset(); });
    return true;
}();

// The slot of a table, none when it is empty or outside the table. `set` from 1.
std::optional<OneShotData> Cell(const ShotTable& table, int set, int slot) {
    // The range test precedes the cast because set 0 minus 1 would wrap to a huge index.
    // GetOppPreGrade relies on this: in round 1 with no shot yet it asks for set 0 and gets none.
    if (set < 1 || set > static_cast<int>(table.size()) || slot < 0) return std::nullopt;
    const auto& slots = table[static_cast<size_t>(set - 1)];
    if (slot >= static_cast<int>(slots.size())) return std::nullopt;
    return slots[static_cast<size_t>(slot)];
}

int PlayedSets(const ShotTable& table) {
    int played = 0;
    for (size_t set = 0; set < table.size() && set < OneVsOneGameConfig::kSets; ++set) {
        if (!table[set].empty() && table[set][0]) ++played;
    }
    return played;
}

// The set values of the score record: every filled slot's result, time-outs included.
std::string SetValues(const ShotTable& table, int closedSets) {
    std::string text;
    for (int set = 0; set < closedSets; ++set) {
        int value = 0;
        if (set < static_cast<int>(table.size())) {
            // Results below zero are added too, unlike in SetTotal: 9 and -1 give 8 here and 9
            // there. A closed set without shots is written as 0.
            for (const auto& shot : table[static_cast<size_t>(set)])
                if (shot) value += shot->result;
        }
        if (set > 0) text += ",";
        text += std::to_string(value);
    }
    return text;
}

std::vector<float> GeneratedShots(size_t count, float spread) {
    std::vector<float> shots;
    for (size_t i = 0; i < count; ++i) shots.push_back(engine::Random::Range(0.0f, spread));
    return shots;
}

PlayerInfoData LocalPlayerInfo() {
    const UserData& user = UserData::GetInstance();
    return {user.user_name,     user.GetNation(),     user.facebook_id,    user.selectHead,
            user.GetEquipBow(), user.GetEquipArrow(), user.GetEquipSight()};
}

}  // namespace

nlohmann::ordered_json OneVsOneGameConfig::ScoreToJson::ToJson() const {
    return {{"win", win}, {"lose", lose}};
}

OneVsOneGameConfig& OneVsOneGameConfig::GetInstance() {
    (void)kOneVsOneGameConfigRegistered;
    static OneVsOneGameConfig instance;
    return instance;
}

// Shared by Init and Reset. `turn` and `limite` are left to the callers, since Init takes
// first_index and 15 seconds while Reset takes 1 and 20.
void OneVsOneGameConfig::ResetCounters() {
    turnCount = 0;
    palyer1ShotIndex = 0;
    palyer2ShotIndex = 0;
    round = 1;
    LogicTurnCount = 0;
    LogicRound = 1;
    totalRounds = 1;
    counter = kShotClock;
    roundIncreaed = false;
    pvpover = false;
    willShootOff = false;
    hasGetWifiResult = false;
    Player1WonSet = 0;
    Player2WonSet = 0;
}

void OneVsOneGameConfig::Init() {
    ResetCounters();
    // first_index must be settled before Init runs; a later change would not move the starting
    // turn, yet would change what IsMeFirst answers.
    turn = RealPVPGameData::first_index;
    limite = kShotClock;
    selfRecordData.reset();
    loseGift.reset();
    Player1Grades.assign(kSets, std::vector<std::optional<OneShotData>>(2));
    Player2Grades.assign(kSets, std::vector<std::optional<OneShotData>>(2));
}

bool OneVsOneGameConfig::IsMyTurn() {
    if (GameShare::CurMode < 4) return turn == 1;
    return turn == RealPVPGameData::my_index;
}

bool OneVsOneGameConfig::IsMeFirst() { return RealPVPGameData::first_index == RealPVPGameData::my_index; }

// Maps a shot's number in the set, counted from 1, to its slot. The archers alternate, so shots 1
// and 2 fill slot 0 for each of them, and 3 and 4 slot 1. The shoot-off test uses the match's
// current round, not a set chosen by the caller.
int OneVsOneGameConfig::TurnIndex(int turncount, int /*playerIndex*/) {
    if (round == kShootOff) return 0;
    return turncount > 2 ? 1 : 0;
}

// Files the shot under the current round and turnCount, so call it before either advances. The set
// points are recounted when the second archer fills slot 1 or shoots in the shoot-off; an absent
// shot closes the set just the same.
void OneVsOneGameConfig::Store(ShotTable& table, const std::optional<OneShotData>& shotData, bool closesSet,
                               const char* who) {
    const int slot = TurnIndex(turnCount + 1);
    const std::string where =
        std::string(who) + " shot of set " + std::to_string(round) + ", slot " + std::to_string(slot);
    if (round < 1 || round > static_cast<int>(table.size()) ||
        slot >= static_cast<int>(table[static_cast<size_t>(round - 1)].size())) {
        engine::Log::Error("OneVsOneGameConfig: the " + where +
                           " has no place in the shot table (is the match set up with Init?); not stored");
        return;
    }
    auto& cell = table[static_cast<size_t>(round - 1)][static_cast<size_t>(slot)];
    if (shotData) {
        engine::Log::Info("OneVsOneGameConfig: the " + where + ": " + shotData->ToString());
    } else {
        engine::Log::Warning("OneVsOneGameConfig: the " + where + " is none; the slot stays empty");
    }
    cell = shotData;
    if ((slot == 1 || round == kShootOff) && closesSet) CalcBigScore();
}

void OneVsOneGameConfig::SetCurrentGrade(const std::optional<OneShotData>& shotData) {
    // Whoever doesn't start shoots last in a set, so the player's shot closes it when the opponent
    // began.
    Store(Player1Grades, shotData, !IsMeFirst(), "player's");
}

void OneVsOneGameConfig::SetCurrentGradeOpp(const std::optional<OneShotData>& shotData) {
    Store(Player2Grades, shotData, IsMeFirst(), "opponent's");
}

// Both arguments count from 1, and `round` here hides the match's current round.
std::optional<OneShotData> OneVsOneGameConfig::GetSelfGrade(int round, int shoot) {
    return Cell(Player1Grades, round, shoot - 1);
}

std::optional<OneShotData> OneVsOneGameConfig::GetOppGrade(int round, int shoot) {
    return Cell(Player2Grades, round, shoot - 1);
}

std::optional<OneShotData> OneVsOneGameConfig::GetSelfCurrentGrade() {
    return Cell(Player1Grades, round, TurnIndex(turnCount + 1));
}

std::optional<OneShotData> OneVsOneGameConfig::GetOppCurrentGradeLocal() {
    return Cell(Player2Grades, round, TurnIndex(turnCount + 1));
}

// Mode 4 takes the opponent's shots from the hosting phone's state, other modes from the recorded
// challenge. The pointer leads into battleData or oppRecordData, so don't keep it across an
// update.
const ShotTable* OneVsOneGameConfig::OppSource() {
    if (GameShare::CurMode == 4) {
        if (battleData) return &battleData->otherPlayer.score;
        engine::Log::Warning(
            "OneVsOneGameConfig: no game state from the hosting phone yet; no opponent shot");
        return nullptr;
    }
    if (oppRecordData) return &oppRecordData->grades;
    engine::Log::Warning("OneVsOneGameConfig: no recorded challenger; no opponent shot");
    return nullptr;
}

std::optional<OneShotData> OneVsOneGameConfig::GetOppCurrentGrade() {
    const ShotTable* source = OppSource();
    if (!source) return std::nullopt;
    return Cell(*source, round, TurnIndex(turnCount + 1));
}

std::optional<OneShotData> OneVsOneGameConfig::GetOppPreGrade() {
    const ShotTable* source = OppSource();
    if (!source) return std::nullopt;
    // At turnCount 0 the previous shot lies in the set before: in round 2 this reads set 1, slot
    // 1. Later in a set turnCount is itself the previous shot's number: 2 gives slot 0, 3 gives
    // slot 1.
    if (turnCount == 0) return Cell(*source, round - 1, TurnIndex(4));
    return Cell(*source, round, TurnIndex(turnCount));
}

// Returns -1 for a set without shots or outside the table, so callers can tell it from a set shot
// at but worth 0. Results below zero add nothing: 9 and -1 give 9, -1 alone gives 0.
int OneVsOneGameConfig::SetTotal(const ShotTable& table, int round) {
    if (round < 1 || round > static_cast<int>(table.size())) return -1;
    int total = -1;
    for (const auto& shot : table[static_cast<size_t>(round - 1)]) {
        if (!shot) continue;
        if (total < 0) total = 0;
        if (shot->result > 0) total += shot->result;
    }
    return total;
}

int OneVsOneGameConfig::GetRoundTotalScoreSelf(int round) { return SetTotal(Player1Grades, round); }

int OneVsOneGameConfig::GetRoundTotalScoreOpp(int round) { return SetTotal(Player2Grades, round); }

// Recounts from the tables instead of adding to the old points, so a second run on the same shots
// changes nothing. Totals of 18:15, 12:12 and 9:20 give 2:2, as a tied set is a point for both;
// shoot-off distances 0.1 and 0.3 then make it 3:2.
void OneVsOneGameConfig::CalcBigScore() {
    // The Wi-Fi host settles the match: once it has reported the end its set points stand (the phones' own
    // rule would give an exact shoot-off tie to each local player).
    if (GameShare::CurMode == 4 && pvpover && battleData) {
        Player1WonSet = battleData->self.bigScore;
        Player2WonSet = battleData->otherPlayer.bigScore;
        return;
    }
    const bool fullTable = Player1Grades.size() == kSets;
    const int sets = fullTable ? kShootOff - 1 : static_cast<int>(Player1Grades.size());
    int p1 = 0;
    int p2 = 0;
    for (int set = 1; set <= sets; ++set) {
        const int s = SetTotal(Player1Grades, set);
        const int o = SetTotal(Player2Grades, set);
        // An unplayed set counts for nobody. If just one side has shot, its total of 0 or more
        // beats the other's -1.
        if (s < 0 && o < 0) continue;
        if (s == o) {
            ++p1;
            ++p2;
        } else {
            ++(s > o ? p1 : p2);
        }
    }
    const auto mine = Cell(Player1Grades, kShootOff, 0);
    const auto theirs = Cell(Player2Grades, kShootOff, 0);
    // Both shoot-off shots must be in, so the first alone moves no points. The nearer of two valid
    // shots wins, an exact tie going to player 1; a valid shot beats an invalid one, and two
    // invalid ones score for both.
    if (fullTable && mine && theirs) {
        if (mine->valid && theirs->valid) {
            ++(mine->distance <= theirs->distance ? p1 : p2);
        } else if (mine->valid != theirs->valid) {
            ++(mine->valid ? p1 : p2);
        } else {
            ++p1;
            ++p2;
        }
    }
    Player1WonSet = p1;
    Player2WonSet = p2;
}

float OneVsOneGameConfig::GetTargetDistance() {
    if (GameShare::CurMode == 4) return RealPVPGameData::GetTargetDistance();
    if (GameShare::CurMode == 5) {
        if (oppRecordData)
            return OneRoundState::DistanceOfRound(oppRecordData->status, round, "the recorded challenge");
        engine::Log::Error("OneVsOneGameConfig: no recorded challenger; the target distance is 0");
        return 0;
    }
    if (resData) return OneRoundState::DistanceOfRound(resData->data.status, round, "the match reply");
    engine::Log::Error("OneVsOneGameConfig: no accepted match reply; the target distance is 0");
    return 0;
}

int OneVsOneGameConfig::GetTotalRoundsNormal() { return PlayedSets(Player1Grades); }

int OneVsOneGameConfig::GetTotalRoundsChallenge() {
    return oppRecordData ? PlayedSets(oppRecordData->grades) : 0;
}

OneVsOneGameConfig::ScoreToJson OneVsOneGameConfig::GetScoreRecord() const {
    const bool playerLeads = Player1WonSet > Player2WonSet;
    // `round` must have moved past a set before it is listed: round 3 writes sets 1 and 2, round 1
    // leaves both strings empty. On equal points playerLeads is false, so the opponent's values go
    // under `win`.
    const int closedSets = round - 1;
    return {SetValues(playerLeads ? Player1Grades : Player2Grades, closedSets),
            SetValues(playerLeads ? Player2Grades : Player1Grades, closedSets)};
}

std::string OneVsOneGameConfig::GetJsonScore() const {
    return engine::JsonText::Dump(GetScoreRecord().ToJson(), "the score record");
}

// Copies the match into selfRecordData. Build it before the next Init, which drops the record and
// empties the tables.
void OneVsOneGameConfig::BuildRecord(const TargetData& target, const std::vector<OneRoundState>& status) {
    DataPvpData record;
    record.opp_info = LocalPlayerInfo();
    record.grades = Player1Grades;
    record.target = target;
    record.status = status;
    record.enrty = curEntry;
    selfRecordData = std::move(record);
}

void OneVsOneGameConfig::ConvertToDataPvpData(const PvpCondom& pvpData) {
    BuildRecord(pvpData.data.target, pvpData.data.status);
}

void OneVsOneGameConfig::ConvertToDataPvpData(const DataPvpData& pvpData) {
    BuildRecord(pvpData.target, pvpData.status);
}

ChallengeUploadData OneVsOneGameConfig::GetSelfUploadData() {
    const int result = Player1WonSet > Player2WonSet ? 1 : Player1WonSet == Player2WonSet ? 2 : 0;
    return {LocalPlayerInfo(), Player1Grades, result,
            std::to_string(Player1WonSet) + ":" + std::to_string(Player2WonSet)};
}

// Takes the reply by value and completes that copy, so a refused reply leaves resData and sceneId
// as they were.
bool OneVsOneGameConfig::CheckData(PvpCondom data) {
    PvpData& plan = data.data;
    if (plan.status.empty()) {
        engine::Log::Error(
            "OneVsOneGameConfig: the match reply has no set (no target distance or wind); refused");
        return false;
    }
    if (plan.status.size() < kSets) {
        engine::Log::Warning("OneVsOneGameConfig: the match reply has " + std::to_string(plan.status.size()) +
                             " sets of 4; the last one is repeated");
        const OneRoundState last = plan.status.back();
        // Two entries A and B become A, B, B, B. A record later built from this reply thereby has
        // a status entry for each set, which DataPvpData::Refusal asks of the played ones.
        plan.status.resize(kSets, last);
    }
    if (plan.rounds.size() < kSets) plan.rounds.assign(kSets, OneRoundData{});
    for (size_t set = 0; set < kSets; ++set) {
        OneRoundData& shots = plan.rounds[set];
        const bool shootOff = set == kSets - 1;
        const size_t count = shootOff ? 1 : 2;
        const float spread = shootOff ? kShootOffSpread : kSetSpread;
        // A set not marked `vaild` loses the shots it came with and gets generated distances: two
        // up to 0.8, or one up to 0.5 for the shoot-off. Surplus shots in a marked set stay.
        if (!shots.vaild) {
            shots.shots = GeneratedShots(count, spread);
        } else if (shots.shots.size() < count) {
            engine::Log::Warning("OneVsOneGameConfig: the match reply's set " + std::to_string(set + 1) +
                                 " has " + std::to_string(shots.shots.size()) + " opponent shots of " +
                                 std::to_string(count) + "; the missing ones are generated");
            const std::vector<float> missing = GeneratedShots(count - shots.shots.size(), spread);
            shots.shots.insert(shots.shots.end(), missing.begin(), missing.end());
        }
    }
    sceneId = plan.scene_id;
    const GameData& game = GameData::GetInstance();
    plan.opp_info.equip_bow = game.ValidBow(plan.opp_info.equip_bow);
    plan.opp_info.equip_arrow = game.ValidArrow(plan.opp_info.equip_arrow);
    plan.opp_info.equip_sight = game.ValidSight(plan.opp_info.equip_sight);
    // Has to come last, because `plan` refers into `data`, which is moved from here.
    resData = std::move(data);
    return true;
}

// Changes the stored record in place, so run it after oppRecordData is filled and before its
// equipment ids are used.
void OneVsOneGameConfig::CheckPvpData() {
    if (!oppRecordData) {
        engine::Log::Warning("OneVsOneGameConfig: no recorded challenger to check");
        return;
    }
    PlayerInfoData& info = oppRecordData->opp_info;
    const GameData& game = GameData::GetInstance();
    info.bow = game.ValidBow(info.bow);
    info.arrow = game.ValidArrow(info.arrow);
    info.sight = game.ValidSight(info.sight);
}

void OneVsOneGameConfig::Reset() {
    pvpEntry = 1;
    curEntry.reset();
    sceneId = 1;
    resData.reset();
    oppRecordData.reset();
    selfRecordData.reset();
    challenge_id.clear();
    rewardData.reset();
    loseGift.reset();
    player2Tex.reset();
    CurTarget1.Reset();
    CurTarget2.Reset();
    Hand1.Reset();
    Hand2.Reset();
    HandBreath1.Reset();
    HandBreath2.Reset();
    CurGrade = 0;
    ResetCounters();
    turn = 1;
    limite = kFirstShotClock;
    battleData.reset();
    Player1Grades.clear();
    Player2Grades.clear();
    GetInstance() = OneVsOneGameConfig();
}

}  // namespace game
