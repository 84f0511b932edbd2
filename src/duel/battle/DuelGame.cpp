/*
 * Drives a duel from the loading screen to its teardown by answering bus messages, while
 * DuelStaging holds the scene's objects and DuelSteps does the single steps. The loading messages
 * build the scene and pan the camera, the battle window's entry starts the first turn, and after
 * that each turn goes through wind, arming, clock, shot and "Msg_Ready". The match state is static
 * in OneVsOneGameConfig, so a turn changed there is seen at once by the stage and the battle
 * window.
 */
#include "src/duel/battle/DuelGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/duel/battle/DuelStaging.h"
#include "src/duel/battle/DuelSteps.h"
#include "src/duel/battle/OneVsOneHeroContrl.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/verararo/ModeController.h"
#include "src/verararo/aim/FollowTarget.h"
#include "src/verararo/aim/SingleHeroContrl.h"

namespace game {

namespace {

using C = OneVsOneGameConfig;

}  // namespace

// ---- Creation and the first frame.

void DuelGame::Awake() {
    ModeController::EnterMode();
    follow_ = ModeController::TakeShotCamera(ShootCamera, Stage().Who());
    Listen(true);
}

void DuelGame::Listen(bool on) {
    // Teardown can reach Listen(false) twice, from OnCloseSelf and then from OnDestroy; the second
    // call ends here.
    if (on == listening_) return;
    listening_ = on;
    static const ModeController::Row<DuelGame> rows[] = {
        {MessageDefine::Msg_LoadingUIDidEnter, &DuelGame::InitGame},
        {MessageDefine::Msg_LoadingUIExitOver, &DuelGame::StartGame},
        {MessageDefine::Msg_GameUIEnter, &DuelGame::OnGameUIEnter},
        {MessageDefine::Msg_TurnAnimOver, &DuelGame::CalWind},
        {MessageDefine::Msg_ContinueGame, &DuelGame::CalWind},
        {MessageDefine::Msg_WindAnimOver, &DuelGame::OnWindAnimOver},
        {MessageDefine::Msg_Shoot, &DuelGame::OnShoot},
        {MessageDefine::Msg_Ready, &DuelGame::OnReady},
        {MessageDefine::CLOSE_ONEVSONE, &DuelGame::OnCloseSelf},
    };
    Bus().Listen(on, this, rows);
    ListenMode(on);
}

void DuelGame::Start() {
    // The mode sets up the match before Init resets the duel state, and the camera positions are
    // recorded before ResetCameraPos, which reads the start position from them.
    BeginMatch();
    Stage().RecordCameraPos();
    Stage().ResetCameraPos(ShootCamera.Get());
    C::GetInstance().Init();
    started_ = true;
    // The chain reads the first shooter and the reset set: it never runs before this step.
    if (loadPending_) {
        loadPending_ = false;
        chain_ = StartRoutine(Stage().LoadAssets());
    }
}

FollowTarget* DuelGame::Follow() const { return follow_.Get(); }

// ---- Loading and the opening (the stage).

void DuelGame::InitGame(const funmsg::Payload&) {
    // Listening begins in Awake, so this message can arrive before Start has run. It is then only
    // noted, and Start launches the chain as its last step.
    if (!started_) {
        loadPending_ = true;
        return;
    }
    chain_ = StartRoutine(Stage().LoadAssets());
}

void DuelGame::StartGame(const funmsg::Payload&) {
    Stage().StartGame(ShootCamera.Get(), engine::Handle<engine::Object>(this), [this] { ShowGameWindow(); });
}

void DuelGame::OnGameUIEnter(const funmsg::Payload&) {
    Stage().Ruchang(ShootCamera.Get());
    OnPoseTaken();
    Bus().RunListener(MessageDefine::Msg_ShowTurnAnim, C::turn);
}

// ---- The turn.

void DuelGame::CalWind(const funmsg::Payload&) { DuelSteps::SetWind(SetWind()); }

void DuelGame::OnWindAnimOver(const funmsg::Payload&) {
    DuelSteps::Arm(Stage().contrl1.Get(), Stage().contrl2.Get(), startCount, playClock);
    OnArmed();
}

void DuelGame::OnShoot(const funmsg::Payload&) { startCount = false; }

void DuelGame::Update() {
    DuelSteps::StepClock(startCount, playClock, [this] { ClockRanOut(); });
}

void DuelGame::ClockRanOut() {
    // When the opponent's clock runs out, nothing happens here; a mode that has to act on it
    // overrides this method.
    if (C::IsMyTurn()) SelfTimeOut();
}

void DuelGame::SelfTimeOut() {
    DuelSteps::TimeOut(1, Stage().contrl1.Get(), Stage().contrl2.Get(), Stage().arrows1, Follow());
}

void DuelGame::OnReady(const funmsg::Payload&) {
    // The camera returns even after the last shot; only the next turn and its arrow are skipped
    // once the match is over.
    DuelSteps::ReturnToPose(Follow(), Stage().contrl1.Get(), Stage().contrl2.Get());
    if (C::pvpover) return;
    // The turn moves on before the arrow is made, because SetArrow picks both the model and the
    // list by whose turn it is. In the other order the arrow would go to the archer who has just
    // shot.
    NextShot();
    Stage().SetArrow();
}

void DuelGame::NextShot() {
    NextTurn();
    C::counter = C::limite;
}

void DuelGame::AnnounceTurn() {
    C::roundIncreaed = false;
    Bus().RunListener(MessageDefine::Msg_ShowTurnAnim, C::turn);
    if (C::round <= C::kShootOff) Stage().MoveToSetDistance();
}

// ---- Teardown.

void DuelGame::OnCloseSelf(const funmsg::Payload&) {
    // The pan is stopped before the camera it moves is destroyed.
    Stage().KillPan();
    if (FollowTarget* camera = Follow()) engine::Destroy(camera);
    // With the handle emptied, the OnDestroy that follows finds no camera to destroy a second
    // time.
    follow_.Reset();
    Listen(false);
    engine::Destroy(GetGameObject());
}

// The bus holds listeners strongly: a controller destroyed another way must not leave them behind.
void DuelGame::OnDestroy() {
    Stage().KillPan();
    Listen(false);
    if (FollowTarget* camera = Follow()) engine::Destroy(camera);
}

}  // namespace game
