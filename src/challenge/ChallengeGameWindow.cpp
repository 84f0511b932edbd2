#include "src/challenge/ChallengeGameWindow.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/WaitForTween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/WallClock.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "src/data/player/UserData.h"
#include "src/data/replies/NetBaseData.h"
#include "src/duel/battle/LeaveDialog.h"
#include "src/duel/state/ChallengeUploadData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/widgets/text/Term.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

using C = OneVsOneGameConfig;

// The wind reduction (percent) of the arrow about to fly: the player's equipped one, or the level-1 record
// of the recorded arrow.
double Defend(bool mine) {
    if (mine) return UserData::GetInstance().GetEquipArrowData().defend;
    return C::oppRecordData ? DuelBattleHud::LevelOneDefend(C::oppRecordData->opp_info.arrow) : 0;
}

}  // namespace

// ---- Creation and the first frame.

void ChallengeGameWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    pause = TemplateChild(root, "pause");
    warn_.Bind(root);
    marker_.Bind(root);
    wind_.Bind(root);
    wind_.indentOpponentLine = false;
    hud_.Bind(root);
    BindButton("pause", [this] { OnClickPause(); });
    // The banner clips' end events.
    BindOperation("OnTurnAnimOver", [this](const std::string&) { OnTurnAnimOver(); });
    BindOperation("OnSetResAnimOver", [this](const std::string&) { OnSetResAnimOver(); });
}

void ChallengeGameWindow::Start() {
    BaseWindow::Start();
    engine::Random::Seed(static_cast<uint32_t>(engine::WallClock::LocalNow().millisecond));
    Init();
}

void ChallengeGameWindow::Init() {
    hud_.Init();
    marker_.HideAt(kAimOff);
    wind_.Hide();
    warn_.Stop(*this);
}

void ChallengeGameWindow::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    using W = ChallengeGameWindow;
    static const std::pair<const char*, void (W::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_ShowWindAnim, &W::ShowWindAnim},
        {MessageDefine::Msg_ShowScoreAnim, &W::ShowScoreAnim},
        {MessageDefine::Msg_ShowTurnAnim, &W::ShowTurnAnim},
        {MessageDefine::Msg_ScoreChange, &W::OnScoreChange},
        {MessageDefine::Msg_SetChange, &W::OnSetChange},
        {MessageDefine::Msg_ShowFinalRes, &W::OnFinalRes},
        {MessageDefine::Msg_ShowShootOffAnim, &W::ShowShootOffAnim},
        {MessageDefine::Msg_Shoot, &W::OnShoot},
        {MessageDefine::Msg_StopCount, &W::OnShoot},
        {MessageDefine::Msg_StartCount, &W::OnStartCount},
        {MessageDefine::Msg_ScreenBlink, &W::WarnAnim},
        {MessageDefine::Msg_AimPos, &W::OnAimPos},
        {MessageDefine::Msg_DisableAim, &W::OnDisableAim},
    };
    Bus().Listen(on, this, table);
}

void ChallengeGameWindow::RegisterWindowEvent() { Listen(true); }
void ChallengeGameWindow::RemoveWindowEvent() { Listen(false); }

// ---- Entering and leaving.

void ChallengeGameWindow::OnEnter() { SetInteractable(false); }

engine::Routine ChallengeGameWindow::EnterAnimatoion() {
    hud_.MoveBarsOut(*GetGameObject());
    co_await FadeWindow(1, kFadeSeconds, 0.0f);
    engine::TweenHandle slide = hud_.SlideBarsIn(*this);
    if (slide.IsActive()) co_await engine::WaitForTween(slide);
}

void ChallengeGameWindow::OnDidEnter() {
    SetInteractable(true);
    Bus().RunListener(MessageDefine::Msg_GameUIEnter);
}

void ChallengeGameWindow::OnPause() { SetInteractable(false); }
void ChallengeGameWindow::OnResume() { SetInteractable(true); }
void ChallengeGameWindow::OnExit() { SetInteractable(false); }

engine::Routine ChallengeGameWindow::ExitAnimatoion() { co_await FadeWindow(0, kFadeSeconds); }

void ChallengeGameWindow::OnBack() {
    const engine::GameObject* button = pause.Get();
    if (Interactable() && button && button->ActiveInHierarchy()) OnClickPause();
}

// ---- The turn banner and the wind.

void ChallengeGameWindow::ShowTurnAnim(const funmsg::Payload& data) {
    const int* shooter = PayloadAs<int>(data);
    hud_.ShowTurn(shooter ? *shooter : C::turn);
}

void ChallengeGameWindow::OnTurnAnimOver() { hud_.TurnOver(); }

void ChallengeGameWindow::ShowWindAnim(const funmsg::Payload&) {
    const OneVsOneGameConfig& duel = C::GetInstance();
    if (duel.Wind <= 0) {
        wind_.Hide();
        hud_.WindOver();
        return;
    }
    const bool mine = C::turn == RealPVPGameData::my_index;
    engine::Handle<ChallengeGameWindow> self(this);
    wind_.Show(*this, mine, duel.Wind, duel.WindDir, Defend(mine), [self] {
        if (ChallengeGameWindow* w = self.Get()) w->hud_.WindOver();
    });
}

// ---- The shot clock, the warning and the aim mark.

void ChallengeGameWindow::Update() { hud_.FollowClock(); }

void ChallengeGameWindow::OnStartCount(const funmsg::Payload&) { hud_.ShowClock(true); }
// The bar is hidden refilled, ready for the next turn.
void ChallengeGameWindow::OnShoot(const funmsg::Payload&) { hud_.ShowClock(false); }

void ChallengeGameWindow::WarnAnim(const funmsg::Payload& data) {
    const bool* on = PayloadAs<bool>(data);
    if (!on) return;
    hud_.SoundAlarm(*on);
    if (C::turn != RealPVPGameData::my_index) return;
    *on ? warn_.Play(*this) : warn_.Stop(*this);
}

// Measured from the middle of the screen, whatever the safe area.
void ChallengeGameWindow::OnAimPos(const funmsg::Payload&) {
    marker_.PlaceOver(C::HandBreath1.Get(), std::nullopt,
                      engine::Vector2{static_cast<float>(engine::Screen::Width()) / 2,
                                      static_cast<float>(engine::Screen::Height()) / 2});
}

void ChallengeGameWindow::OnDisableAim(const funmsg::Payload&) { marker_.HideAt(kAimOff); }

// ---- Scores and sets.

void ChallengeGameWindow::OnScoreChange(const funmsg::Payload&) { hud_.ScoreChanged(); }
void ChallengeGameWindow::OnSetChange(const funmsg::Payload&) { hud_.SetChanged(); }
void ChallengeGameWindow::ShowScoreAnim(const funmsg::Payload&) { hud_.ShowScore(*this); }

// The controller announces no end: the shoot-off's result ends the match at once.
void ChallengeGameWindow::OnSetResAnimOver() {
    engine::Handle<ChallengeGameWindow> self(this);
    hud_.SetResultOver(
        *this,
        [self] {
            if (ChallengeGameWindow* w = self.Get()) w->OnSHowFinalRes();
        },
        true);
}

void ChallengeGameWindow::ShowShootOffAnim(const funmsg::Payload&) {
    StartRoutine(hud_.ShootOffCountdown(*this));
}

// ---- The end.

void ChallengeGameWindow::OnFinalRes(const funmsg::Payload&) { OnSHowFinalRes(); }

void ChallengeGameWindow::OnSHowFinalRes() {
    if (finalStarts_++ > 0) {
        engine::Log::Error("ChallengeGameWindow: the final result was asked for again; it runs once a match");
        return;
    }
    engine::Log::Info("ChallengeGameWindow: the challenge is over (" + std::to_string(C::Player1WonSet) +
                      ":" + std::to_string(C::Player2WonSet) + "); the result goes up");
    Bus().RunListener(MessageDefine::PLAY_EFFECT,
                      MicData{C::Player1WonSet >= C::Player2WonSet ? "win" : "fail", false});
    UploadResult();
}

void ChallengeGameWindow::UploadResult() {
    HttpNetWork* net = HttpNetWork::GetInstance();
    UIManager* ui = UIManager::Instance();
    if (!net || !ui) {
        engine::Log::Error("ChallengeGameWindow: no server client or window manager; the result is not sent");
        return;
    }
    ui->Show(UIWindowName::Waiting, false);
    net->UploadChallengeResult(C::challenge_id, C::GetSelfUploadData().ToJson(),
                               NetCallback::Bind(this, &ChallengeGameWindow::OnUploadRes));
}

void ChallengeGameWindow::OnUploadRes(const NetResponse& response) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Close(UIWindowName::Waiting, false);
    engine::Handle<ChallengeGameWindow> self(this);
    if (response.IsError) {
        engine::Log::Warning("ChallengeGameWindow: the result upload failed: " + response.Error);
        // "Retry" on the left: the back key, which presses the left button, retries too.
        Tips::Double(
            response.Error, "Retry", "Cancel",
            [self] {
                if (ChallengeGameWindow* w = self.Get()) w->UploadResult();
            },
            [self] {
                if (ChallengeGameWindow* w = self.Get()) w->OnCancel();
            });
        return;
    }
    const std::optional<NetBaseData> header = NetBaseData::Parse(response.Data);
    if (!header || header->success != "true" || header->code != "200") {
        engine::Log::Warning("ChallengeGameWindow: the result was refused (code " +
                             (header ? header->code : std::string("unreadable")) + ")");
        const std::string text = response.Error.empty() ? Term("Connection error") : response.Error;
        Tips::Single(text, "Continue", [self] {
            if (ChallengeGameWindow* w = self.Get()) w->OnCancel();
        });
        return;
    }
    ShowOver();
}

void ChallengeGameWindow::ShowOver() {
    Bus().RunListener(MessageDefine::CLOSE_ONEVSONE);
    if (SoundManager* sound = SoundManager::Existing()) sound->PauseBGM();
    UIManager* ui = UIManager::Instance();
    ui->CloseAllWindow(false, true);
    ui->Show(UIWindowName::Bg);
    ui->Show(UIWindowName::ChallengeOver);
}

// ---- Pause and leaving.

// The match runs on under the dialog: the shot clock keeps counting.
void ChallengeGameWindow::OnClickPause() {
    engine::Handle<ChallengeGameWindow> self(this);
    ShowLeaveDialog("give up have no record", true, [self] {
        if (ChallengeGameWindow* w = self.Get()) w->Quit();
    });
}

void ChallengeGameWindow::Quit() {
    Bus().RunListener(MessageDefine::Msg_UploadeLose);
    OnCancel();
}

void ChallengeGameWindow::OnCancel() {
    Bus().RunListener(MessageDefine::CLOSE_ONEVSONE);
    Lobby::ReturnTo(UIWindowName::Home);
}

}  // namespace game
