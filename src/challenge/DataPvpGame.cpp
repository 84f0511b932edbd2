/*
 * Steers a match against recorded shots using the set, turn and record held as statics in
 * OneVsOneGameConfig. The first frame fixes the side numbers, SetWind reads the current set's
 * speed, and NextTurn passes the turn before checking whether the match is over.
 */
#include "src/challenge/DataPvpGame.h"

#include <string>

#include "engine/core/Log.h"
#include "src/data/tables/TargetData.h"
#include "src/duel/battle/DuelSteps.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/shell/windows/UIManager.h"

namespace game {

// ---- The first frame.

void DataPvpGame::BeginMatch() {
    const auto& record = OneVsOneGameConfig::oppRecordData;
    const auto& entry = OneVsOneGameConfig::curEntry;
    // A missing record or arena is logged but does not stop the setup; the side numbers below are
    // still written.
    if (!record || !entry) {
        engine::Log::Error("DataPvpGame: started without a recorded challenge or its arena");
    } else {
        engine::Log::Info("DataPvpGame: challenge " + OneVsOneGameConfig::challenge_id + " against " +
                          record->opp_info.user_name + " in the arena " + std::to_string(entry->id));
    }
    RealPVPGameData::first_index = 1;
    RealPVPGameData::my_index = 1;
    RealPVPGameData::other_index = 2;
}

void DataPvpGame::ShowGameWindow() {
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::ChallengeGame, true);
}

// ---- The turn.

float DataPvpGame::SetWind() const {
    const auto& record = OneVsOneGameConfig::oppRecordData;
    if (!record) return 0;
    return OneRoundState::OfRound(record->status, OneVsOneGameConfig::round, "the recorded challenge").speed;
}

void DataPvpGame::ClockRanOut() {
    if (OneVsOneGameConfig::turn == 1) {
        SelfTimeOut();
    } else {
        OppTimeOut();
    }
}

void DataPvpGame::OppTimeOut() {
    DuelSteps::TimeOut(2, staging.contrl1.Get(), staging.contrl2.Get(), staging.arrows2, Follow());
}

void DataPvpGame::NextTurn() {
    using C = OneVsOneGameConfig;
    DuelSteps::PassTurn();
    if (C::roundIncreaed) {
        // `round` names the set that would come next.
        const int recorded = C::GetTotalRoundsChallenge();
        C::CalcBigScore();
        // With three recorded sets, the match ends once round reaches 4, even if SetsDecide is
        // false, because there are no shots left to replay.
        if (C::round == recorded + 1 || DuelSteps::SetsDecide()) C::pvpover = true;
    }
    if (!C::pvpover) AnnounceTurn();
}

}  // namespace game
