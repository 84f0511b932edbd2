/*
 * Drives an online match from the accepted reply: it draws the first shooter, feeds each set's
 * wind, uploads closed sets and decides after each turn whether the match goes on. Match state
 * lives in the static OneVsOneGameConfig and RealPVPGameData, which the battle window and the
 * stage share. Counting pauses against focus gains tells a real return to the app from a stray
 * focus event. A return after too long hands a copy of the result to DuelBreakUpload, which
 * carries on without this controller.
 */
#include "src/duel/online/OneVsOneGame.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/duel/online/DuelBreakUpload.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/PvpOneRoundData.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/analytics/Statistics.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/UIManager.h"
#include "src/verararo/GameShare.h"

namespace game {

namespace {

constexpr int kOneVsOneGameMode = 3;

}  // namespace

// ---- Creation and the first frame.

void OneVsOneGame::Awake() {
    GameShare::CurMode = kOneVsOneGameMode;
    // Seeded ahead of the base class's Awake, so the draws of the new match come from the new
    // seed.
    engine::Random::Seed(static_cast<uint32_t>(engine::WallClock::LocalNow().millisecond));
    DuelGame::Awake();
}

void OneVsOneGame::BeginMatch() {
    engine::Settings& settings = engine::Settings::Instance();
    if (!settings.HasKey(kStartFirstMatch)) {
        settings.SetInt(kStartFirstMatch, 1);
        Statistics::FastGuideEvent(13);
        Statistics::NewFastGuideEvent(18);
    }
    Statistics::GA_ProgressionEvent("start", "arena_" + std::to_string(OneVsOneGameConfig::pvpEntry));
    // The player has index 1 in this mode, so a reply with force_win gives him the first shot;
    // otherwise the draw decides.
    RealPVPGameData::first_index = OnlineStaging::Plan().force_win ? 1 : engine::Random::Range(1, 3);
    RealPVPGameData::my_index = 1;
    RealPVPGameData::other_index = 2;
}

std::optional<std::string> OneVsOneGame::TargetPath(const std::string& name) {
    return DuelSteps::TargetPath(name, "OneVsOneGame");
}

void OneVsOneGame::ShowGameWindow() {
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::OneVsOneGame, true);
}

// ---- The turn.

float OneVsOneGame::SetWind() const {
    const std::vector<OneRoundState>& sets = OnlineStaging::Plan().status;
    // Sets count from 1 and the list from 0: round 1 reads status[0]. A round beyond the list gets
    // no wind and an error in the log, not a read past the end.
    const int set = OneVsOneGameConfig::round - 1;
    if (set >= 0 && set < static_cast<int>(sets.size())) return sets[static_cast<size_t>(set)].speed;
    engine::Log::Error("OneVsOneGame: the match reply has no wind for set " +
                       std::to_string(OneVsOneGameConfig::round) + "; the set has none");
    return 0;
}

void OneVsOneGame::NextTurn() {
    using C = OneVsOneGameConfig;
    // A non-zero result is the number of the set this turn closed; 0 means the set goes on and
    // nothing is uploaded.
    if (const int closed = DuelSteps::PassTurn()) Onupload(closed);
    if (C::roundIncreaed) {
        C::CalcBigScore();
        if (DuelSteps::SetsDecide()) {
            C::pvpover = true;
            // The round has already moved on when a set closes: after the shoot-off, set 4, it
            // stands at 5. A match decided earlier sends nothing here, because the battle window
            // starts that result itself.
            if (C::round == C::kShootOff + 1) Bus().RunListener(MessageDefine::Msg_ShowFinalRes);
        }
    }
    if (!C::pvpover) AnnounceTurn();
}

void OneVsOneGame::Onupload(int set) {
    const ShotTable& table = OneVsOneGameConfig::Player1Grades;
    // Guards the index below, where set 4 reads table[3]; the shots of a set outside the table are
    // logged and not sent.
    if (set < 1 || set > static_cast<int>(table.size())) {
        engine::Log::Error("OneVsOneGame: no shots of set " + std::to_string(set) + " to upload");
        return;
    }
    const PvpOneRoundData data =
        PvpOneRoundData::OfSet(set, OnlineStaging::Arena(), table[static_cast<size_t>(set - 1)]);
    HttpNetWork* net = HttpNetWork::GetInstance();
    // Bound to the server client: the answer may come after the scene is gone.
    net->UploadPvpOneRoundResult(
        nlohmann::json(data.ToJson()),
        NetCallback(engine::Handle<engine::Object>(net), [set](const NetResponse& response) {
            if (response.IsError) {
                engine::Log::Warning("OneVsOneGame: the upload of set " + std::to_string(set) + ": error " +
                                     response.Error);
            } else {
                engine::Log::Info("OneVsOneGame: the upload of set " + std::to_string(set) + ": success");
            }
        }));
}

// ---- Leaving the app.

void OneVsOneGame::OnApplicationPause(bool paused) {
    if (paused) ++outIndex;
}

void OneVsOneGame::OnApplicationFocus(bool focused) {
    if (!focused) return;
    ++enterIndex;
    StartRoutine(JudgeBreak());
}

engine::Routine OneVsOneGame::JudgeBreak() {
    // A focus gain without a pause before it gives 0 against 1, so both counters restart and
    // nothing is judged. Leaving and coming back gives 1 against 1, the next time 2 against 2, and
    // goes on to the check.
    if (outIndex != enterIndex) {
        outIndex = enterIndex = 0;
        co_return;
    }
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    // Tested after the wait, so a match that ended in those frames is not given up. 14 s away
    // plays on, 15 s gives the match up.
    if (OneVsOneGameConfig::pvpover || TimeManager::time2Last < kBreakSeconds) co_return;
    ShowBreak();
}

void OneVsOneGame::ShowBreak() {
    // The time scale is global and would outlast the controller, so it goes back to normal before
    // the teardown.
    engine::Time::SetTimeScale(1);
    if (UIManager* ui = UIManager::Instance()) {
        // Closing comes first; the other way round it would take the two windows shown next with
        // it.
        ui->CloseAllWindow(false, true);
        ui->Show(UIWindowName::Bg);
        ui->Show(UIWindowName::Waiting);
    }
    // Taken before the teardown: nothing of the scene is read after it.
    DuelBreakUpload::Loss loss{OneVsOneGameConfig::round - 1, staging.ArenaId(),
                               OneVsOneGameConfig::GetInstance().GetScoreRecord().ToJson()};
    const int away = TimeManager::time2Last;
    Bus().RunListener(MessageDefine::CLOSE_ONEVSONE);
    if (SoundManager* sound = SoundManager::Existing()) sound->PauseBGM();
    // The loss was built while the set was still open: leaving during set 3 reports 2 closed sets.
    // Start takes it by value, so the upload holds nothing of this object.
    DuelBreakUpload::Start(std::move(loss));
    engine::Log::Error(
        "OneVsOneGame: player " + UserData::GetInstance().user_id + " was away " + std::to_string(away) +
        " s (left " + GameUtil::ConvertDateTimeString(TimeManager::OfflineTime) + ", back " +
        GameUtil::ConvertDateTimeString(TimeManager::OnlineTime) + "); the match is given up as a loss");
}

}  // namespace game
