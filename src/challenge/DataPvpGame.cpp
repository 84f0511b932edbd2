#include "src/challenge/DataPvpGame.h"

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "src/data/tables/TargetData.h"
#include "src/duel/battle/DuelSteps.h"
#include "src/duel/battle/OneVsOneHeroContrl.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/UIManager.h"
#include "src/verararo/ModeController.h"
#include "src/verararo/aim/FollowTarget.h"
#include "src/verararo/aim/SingleHeroContrl.h"

namespace game {

// ---- Creation and the first frame.

void DataPvpGame::Awake() {
    ModeController::EnterMode();
    follow_ = ModeController::TakeShotCamera(ShootCamera, "DataPvpGame");
    Listen(true);
}

void DataPvpGame::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    static const ModeController::Row<DataPvpGame> rows[] = {
        {MessageDefine::Msg_Ready, &DataPvpGame::OnReady},
        {MessageDefine::Msg_WindAnimOver, &DataPvpGame::OnWindAnimOver},
        {MessageDefine::Msg_ContinueGame, &DataPvpGame::CalWind},
        {MessageDefine::Msg_LoadingUIExitOver, &DataPvpGame::StartGame},
        {MessageDefine::Msg_LoadingUIDidEnter, &DataPvpGame::InitGame},
        {MessageDefine::Msg_GameUIEnter, &DataPvpGame::OnGameUIEnter},
        {MessageDefine::Msg_TurnAnimOver, &DataPvpGame::CalWind},
        {MessageDefine::Msg_Shoot, &DataPvpGame::OnShoot},
        {MessageDefine::CLOSE_ONEVSONE, &DataPvpGame::OnCloseSelf},
    };
    Bus().Listen(on, this, rows);
}

void DataPvpGame::Start() {
    const auto& record = OneVsOneGameConfig::oppRecordData;
    const auto& entry = OneVsOneGameConfig::curEntry;
    if (!record || !entry) {
        engine::Log::Error("DataPvpGame: started without a recorded challenge or its arena");
    } else {
        engine::Log::Info("DataPvpGame: challenge " + OneVsOneGameConfig::challenge_id + " against " +
                          record->opp_info.user_name + " in the arena " + std::to_string(entry->id));
    }
    staging.RecordCameraPos();
    staging.ResetCameraPos(ShootCamera.Get());
    // The player is side 1 and opens every set.
    RealPVPGameData::first_index = 1;
    RealPVPGameData::my_index = 1;
    RealPVPGameData::other_index = 2;
    OneVsOneGameConfig::GetInstance().Init();
    started_ = true;
    // The chain reads the reset turn and set: it never runs before this step.
    if (loadPending_) {
        loadPending_ = false;
        StartRoutine(staging.LoadAssets());
    }
}

FollowTarget* DataPvpGame::Follow() const { return follow_.Get(); }

// ---- Loading and the opening (the stage).

void DataPvpGame::InitGame(const funmsg::Payload&) {
    if (!started_) {
        loadPending_ = true;
        return;
    }
    StartRoutine(staging.LoadAssets());
}

void DataPvpGame::StartGame(const funmsg::Payload&) {
    staging.StartGame(ShootCamera.Get(), engine::Handle<engine::Object>(this), [this] { ShowGameWindow(); });
}

void DataPvpGame::ShowGameWindow() {
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::ChallengeGame, true);
}

void DataPvpGame::OnGameUIEnter(const funmsg::Payload&) {
    staging.Ruchang(ShootCamera.Get());
    Bus().RunListener(MessageDefine::Msg_ShowTurnAnim, OneVsOneGameConfig::turn);
}

// ---- The turn.

void DataPvpGame::CalWind(const funmsg::Payload&) {
    const auto& record = OneVsOneGameConfig::oppRecordData;
    const float s =
        record ? OneRoundState::OfRound(record->status, OneVsOneGameConfig::round, "the recorded challenge")
                     .speed
               : 0;
    DuelSteps::SetWind(s);
}

void DataPvpGame::OnWindAnimOver(const funmsg::Payload&) {
    DuelSteps::Arm(staging.contrl1.Get(), staging.contrl2.Get(), startCount, playClock);
}

void DataPvpGame::OnShoot(const funmsg::Payload&) { startCount = false; }

void DataPvpGame::Update() {
    DuelSteps::StepClock(startCount, playClock, [this] {
        if (OneVsOneGameConfig::turn == 1) {
            SelfTimeOut();
        } else {
            OppTimeOut();
        }
    });
}

void DataPvpGame::SelfTimeOut() {
    DuelSteps::TimeOut(1, staging.contrl1.Get(), staging.contrl2.Get(), staging.arrows1, Follow());
}

void DataPvpGame::OppTimeOut() {
    DuelSteps::TimeOut(2, staging.contrl1.Get(), staging.contrl2.Get(), staging.arrows2, Follow());
}

void DataPvpGame::OnReady(const funmsg::Payload&) {
    DuelSteps::ReturnToPose(Follow(), staging.contrl1.Get(), staging.contrl2.Get());
    if (OneVsOneGameConfig::pvpover) return;
    NextShot();
    staging.SetArrow();
}

void DataPvpGame::NextShot() {
    NextTurn();
    OneVsOneGameConfig::counter = OneVsOneGameConfig::limite;
}

void DataPvpGame::NextTurn() {
    using C = OneVsOneGameConfig;
    DuelSteps::PassTurn();
    if (C::roundIncreaed) {
        // `round` names the set that would come next.
        const int recorded = C::GetTotalRoundsChallenge();
        C::CalcBigScore();
        const int lead = std::abs(C::Player1WonSet - C::Player2WonSet);
        if (C::round == recorded + 1 || (C::round == 3 && lead >= 2) ||
            (C::round == C::kShootOff && lead > 0) || C::round == C::kShootOff + 1)
            C::pvpover = true;
    }
    if (C::pvpover) return;
    C::roundIncreaed = false;
    Bus().RunListener(MessageDefine::Msg_ShowTurnAnim, C::turn);
    if (C::round <= C::kShootOff)
        DuelSteps::MoveToDistance(C::GetTargetDistance(), staging.JianBa1, staging.JianBa2, staging.DisBar1,
                                  staging.DisBar2);
}

// ---- Teardown.

void DataPvpGame::OnCloseSelf(const funmsg::Payload&) {
    staging.KillPan();
    if (FollowTarget* camera = Follow()) engine::Destroy(camera);
    follow_.Reset();
    Listen(false);
    engine::Destroy(GetGameObject());
}

// The bus holds listeners strongly: a controller destroyed another way must not leave them behind.
void DataPvpGame::OnDestroy() {
    staging.KillPan();
    Listen(false);
    if (FollowTarget* camera = Follow()) engine::Destroy(camera);
}

}  // namespace game
