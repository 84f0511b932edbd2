/*
 * Holds the shared state of one hunting match and prepares the server's reply for play.
 * CheckMatchData and MakeWindList rewrite resData in place, so they run after the reply is stored
 * and before its opponent or wind list is read. Opp then supplies the opponent's ids, which the
 * level getters turn into table records. Init clears the per-match counters but keeps the reply;
 * Reset, also registered with GameSingletons, drops the reply too.
 */
#include "src/duel/state/HuntingGameConfig.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/data/tables/GameData.h"
#include "src/shell/scenes/GameSingletons.h"

namespace game {

namespace {
constexpr engine::Vector3 kReadyPos1{-5.683f, 1.7f, -2.6f};
constexpr engine::Vector3 kReadyPos2{4.45f, 1.7f, -2.6f};
constexpr engine::Vector3 kCameraFromReady{0.01f, 0.022f, 0.45f};
constexpr int kDefaultBowLevel = 10101;
constexpr int kDefaultArrowLevel = 20101;
constexpr int kDefaultSightLevel = 30101;
// More wind rounds than a day of one-second rounds is a broken reply, not a match.
constexpr double kMaxWindRounds = 86400;

// Initialised for its side effect: the lambda registers Reset with GameSingletons, and the bool
// only gives it a variable to run for.
const bool kHuntingGameConfigRegistered = [] {
    GameSingletons::OnReset([] { HuntingGameConfig::Reset(); });
    return true;
}();

// Dividing by 100 turns a level id into its item id, 10101 into 101. Only that item is looked up,
// so the level itself is left for LevelOf to settle.
void KnownOr(int& levelId, int fallback) {
    if (!GameData::GetInstance().ItemData.count(levelId / 100)) levelId = fallback;
}

template <class Level>
Level LevelOf(const std::map<int, Level>& table, int id, int (GameData::*valid)(int) const,
              const char* kind) {
    // `valid` picks the id to look up, but the table may lack even that one, hence the second
    // test. The error names the id asked for, not the replacement.
    const int known = (GameData::GetInstance().*valid)(id);
    if (auto it = table.find(known); it != table.end()) return it->second;
    engine::Log::Error(std::string("HuntingGameConfig: no ") + kind + " level " + std::to_string(id) +
                       " nor its default; the opponent uses a bare one");
    return Level{};
}
}  // namespace

const OppInfoData& HuntingGameConfig::Opp() {
    static const OppInfoData fallback = [] {
        OppInfoData opp;
        opp.equip_bow = kDefaultBowLevel;
        opp.equip_arrow = kDefaultArrowLevel;
        opp.equip_sight = kDefaultSightLevel;
        return opp;
    }();
    // The reference points into resData while a reply is stored, so don't keep it across Reset or
    // a new reply.
    return resData ? resData->data.opp_info : fallback;
}

BowLevel HuntingGameConfig::OppBowLevel() {
    return LevelOf(GameData::GetInstance().BowLevelDic, Opp().equip_bow, &GameData::ValidBowLevel, "bow");
}

ArrowLevel HuntingGameConfig::OppArrowLevel() {
    return LevelOf(GameData::GetInstance().ArrowLevelDic, Opp().equip_arrow, &GameData::ValidArrowLevel,
                   "arrow");
}

SightLevel HuntingGameConfig::OppSightLevel() {
    return LevelOf(GameData::GetInstance().SightLevelDic, Opp().equip_sight, &GameData::ValidSightLevel,
                   "sight");
}

engine::Handle<HuntingGameWindow> HuntingGameConfig::gameWindow;
engine::Handle<engine::Transform> HuntingGameConfig::Hand1;
engine::Handle<Breath> HuntingGameConfig::HandBreath1;
engine::Handle<engine::Transform> HuntingGameConfig::Hand2;
engine::Handle<Breath> HuntingGameConfig::HandBreath2;
std::shared_ptr<const std::string> HuntingGameConfig::player2Tex;
std::optional<HuntingCondom> HuntingGameConfig::resData;
int HuntingGameConfig::player1Score = 0;
int HuntingGameConfig::player2Score = 0;
float HuntingGameConfig::player1AtkCD = 0;
float HuntingGameConfig::player2AtkCD = 0;
int HuntingGameConfig::round = 0;
int HuntingGameConfig::playerIndex = 2;
int HuntingGameConfig::shootIndex = 0;
std::vector<int32_t> HuntingGameConfig::scoreList;
std::vector<float> HuntingGameConfig::distanceList;
engine::Vector3 HuntingGameConfig::readyPos1 = kReadyPos1;
engine::Vector3 HuntingGameConfig::readyPos2 = kReadyPos2;
engine::Vector3 HuntingGameConfig::cameraPos;
float HuntingGameConfig::Wind = 0;
int HuntingGameConfig::WindDir = 0;

HuntingGameConfig& HuntingGameConfig::GetInstance() {
    static HuntingGameConfig instance;
    return instance;
}

void HuntingGameConfig::Init() {
    player1AtkCD = 0;
    player2AtkCD = 0;
    player1Score = 0;
    player2Score = 0;
    round = 0;
    shootIndex = 0;
    readyPos1 = kReadyPos1;
    // Depends on readyPos1, set just above: -5.683 + 0.01, 1.7 + 0.022 and -2.6 + 0.45 give
    // (-5.673, 1.722, -2.15).
    cameraPos = readyPos1 + kCameraFromReady;
    scoreList.clear();
    distanceList.clear();
}

void HuntingGameConfig::CheckMatchData() {
    if (!resData) return;
    OppInfoData& opp = resData->data.opp_info;
    KnownOr(opp.equip_bow, kDefaultBowLevel);
    KnownOr(opp.equip_arrow, kDefaultArrowLevel);
    KnownOr(opp.equip_sight, kDefaultSightLevel);
}

// Run this once per reply: a second call would read the first entries of the finished list as
// bounds.
void HuntingGameConfig::MakeWindList() {
    if (!resData) return;
    HuntingEnterData& match = resData->data;
    float lo = 0, hi = 0;
    if (match.wind_speed.size() >= 2 && std::isfinite(match.wind_speed[0]) &&
        std::isfinite(match.wind_speed[1])) {
        lo = match.wind_speed[0];
        hi = match.wind_speed[1];
    } else {
        engine::Log::Warning(
            "HuntingGameConfig: the match reply has no two wind bounds; the match has no wind");
    }
    int rounds = 1;
    const double perRound = static_cast<double>(match.time) / match.wind_change_rate;
    // The rate is tested because the division above may have yielded infinity or NaN, and the
    // upper limit keeps the cast within int. With time 60 and rate 25, 2.4 becomes 2 + 1 = 3
    // rounds, so the shorter last round has a wind too.
    if (match.wind_change_rate > 0 && std::isfinite(perRound) && perRound >= 0 && perRound < kMaxWindRounds) {
        rounds = static_cast<int>(perRound) + 1;
    } else {
        engine::Log::Warning("HuntingGameConfig: a match of " + std::to_string(match.time) +
                             " s with wind rounds of " + std::to_string(match.wind_change_rate) +
                             " s; the wind stays one round");
    }
    std::vector<float> winds;
    winds.reserve(static_cast<size_t>(rounds));
    for (int i = 0; i < rounds; ++i) {
        const float speed = engine::Random::Range(lo, hi);
        winds.push_back(engine::Random::Range(0, 2) == 1 ? -speed : speed);
    }
    match.wind_speed = std::move(winds);
}

HuntingResultNetData HuntingGameConfig::ResultNetData() { return {scoreList, distanceList, shootIndex}; }

void HuntingGameConfig::Reset() {
    (void)kHuntingGameConfigRegistered;
    gameWindow.Reset();
    Hand1.Reset();
    HandBreath1.Reset();
    Hand2.Reset();
    HandBreath2.Reset();
    player2Tex.reset();
    resData.reset();
    // rewardData and curEntry refer to CurrentMatch's members, so these two lines clear them for
    // its other users as well.
    rewardData.reset();
    curEntry.reset();
    playerIndex = 2;
    readyPos2 = kReadyPos2;
    Wind = 0;
    WindDir = 0;
    Init();
    // Must follow Init, which sets the aiming position from readyPos1.
    cameraPos = engine::Vector3::zero();
}

}  // namespace game
