#include "src/duel/state/OneVsOneGameConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "src/shell/GameSingletons.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/Target.h"
#include "src/wifi/RealPVPGameData.h"

namespace game {

int OneVsOneGameConfig::turn = 1;
int OneVsOneGameConfig::round = 1;
int OneVsOneGameConfig::turnCount = 0;
engine::Handle<Target> OneVsOneGameConfig::CurTarget1;
engine::Handle<Target> OneVsOneGameConfig::CurTarget2;
std::vector<float> OneVsOneGameConfig::setDistances;
int OneVsOneGameConfig::CurGrade = 0;
int OneVsOneGameConfig::Player1WonSet = 0;
int OneVsOneGameConfig::Player2WonSet = 0;
bool OneVsOneGameConfig::willShootOff = false;
int OneVsOneGameConfig::challengeSetCount = 0;
std::optional<EntryData> OneVsOneGameConfig::curEntry;
OneVsOneGameConfig::Shots OneVsOneGameConfig::grades1_;
OneVsOneGameConfig::Shots OneVsOneGameConfig::grades2_;

namespace {
const bool registered = [] {
    GameSingletons::OnReset([] { OneVsOneGameConfig::Reset(); });
    return true;
}();
}  // namespace

OneVsOneGameConfig& OneVsOneGameConfig::GetInstance() {
    (void)registered;
    static OneVsOneGameConfig instance;
    return instance;
}

bool OneVsOneGameConfig::IsMyTurn() {
    if (GameShare::CurMode < 4) return turn == 1;
    return turn == RealPVPGameData::my_index;
}

float OneVsOneGameConfig::GetTargetDistance() {
    if (setDistances.empty()) {
        engine::Log::Error("OneVsOneGameConfig: the match gave no target distances; the shot uses 0");
        return 0;
    }
    size_t index = round >= 1 && round <= 3 ? static_cast<size_t>(round - 1) : setDistances.size() - 1;
    if (index >= setDistances.size()) index = setDistances.size() - 1;
    return setDistances[index];
}

void OneVsOneGameConfig::SetCurrentGrade(const OneShotData& shot) {
    if (round < 1 || turnCount < 0) {
        engine::Log::Error("OneVsOneGameConfig: no current shot (set " + std::to_string(round) + ", shot " +
                           std::to_string(turnCount) + "); the grade is not stored");
        return;
    }
    auto& sets = turn == 2 ? grades2_ : grades1_;
    if (sets.size() < static_cast<size_t>(round)) sets.resize(round);
    auto& shots = sets[round - 1];
    if (shots.size() <= static_cast<size_t>(turnCount)) shots.resize(turnCount + 1);
    shots[turnCount] = shot;
}

OneShotData OneVsOneGameConfig::StoredOf(int player) {
    const auto& sets = player == 2 ? grades2_ : grades1_;
    if (round < 1 || turnCount < 0 || sets.size() < static_cast<size_t>(round)) return {};
    const auto& shots = sets[round - 1];
    return static_cast<size_t>(turnCount) < shots.size() ? shots[turnCount].value_or(OneShotData{})
                                                         : OneShotData{};
}

int OneVsOneGameConfig::SetTotal(const Shots& sets, size_t set) {
    if (set >= sets.size()) return -1;
    int total = -1;
    for (const auto& shot : sets[set]) {
        if (!shot) continue;
        if (total < 0) total = 0;
        if (shot->result > 0) total += shot->result;
    }
    return total;
}

void OneVsOneGameConfig::CalcBigScore() {
    int p1 = 0;
    int p2 = 0;
    for (size_t set = 0; set < 3; ++set) {
        const int s = SetTotal(grades1_, set);
        const int o = SetTotal(grades2_, set);
        if (s < 0 && o < 0) continue;
        if (s == o) {
            ++p1;
            ++p2;
        } else {
            ++(s > o ? p1 : p2);
        }
    }
    auto shootOff = [](const Shots& sets) -> std::optional<OneShotData> {
        if (sets.size() < 4) return std::nullopt;
        for (const auto& shot : sets[3])
            if (shot) return shot;
        return std::nullopt;
    };
    const auto mine = shootOff(grades1_);
    const auto theirs = shootOff(grades2_);
    if (mine && theirs) {
        if (mine->valid && theirs->valid) {
            ++(mine->distance <= theirs->distance ? p1 : p2);
        } else if (mine->valid || theirs->valid) {
            ++(mine->valid ? p1 : p2);
        } else {
            ++p1;
            ++p2;
        }
    }
    Player1WonSet = p1;
    Player2WonSet = p2;
}

OneShotData OneVsOneGameConfig::GetSelfCurrentGrade() {
    return StoredOf(GameShare::CurMode == 4 ? RealPVPGameData::my_index : 1);
}

OneShotData OneVsOneGameConfig::GetOppCurrentGradeLocal() {
    int self = GameShare::CurMode == 4 ? RealPVPGameData::my_index : 1;
    return StoredOf(self == 1 ? 2 : 1);
}

nlohmann::json OneVsOneGameConfig::GetJsonScore() {
    auto totals = [](const Shots& sets) {
        std::string text;
        for (int set = 0; set < round - 1; ++set) {
            if (!text.empty()) text += ",";
            text += std::to_string(std::max(0, SetTotal(sets, static_cast<size_t>(set))));
        }
        return text;
    };
    const bool playerLeads = Player1WonSet > Player2WonSet;
    return {{"win", totals(playerLeads ? grades1_ : grades2_)},
            {"lose", totals(playerLeads ? grades2_ : grades1_)}};
}

void OneVsOneGameConfig::Reset() {
    turn = 1;
    round = 1;
    turnCount = 0;
    CurTarget1.Reset();
    CurTarget2.Reset();
    setDistances.clear();
    CurGrade = 0;
    Player1WonSet = 0;
    Player2WonSet = 0;
    willShootOff = false;
    challengeSetCount = 0;
    curEntry.reset();
    grades1_.clear();
    grades2_.clear();
    GetInstance() = OneVsOneGameConfig();
}

}  // namespace game
