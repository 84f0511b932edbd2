/*
 * Runs the battle window of a challenge match, adding to DuelBattleWindow what differs when the
 * opponent's side comes from a record. Awake and Start prepare the shared parts, and Listen ties
 * the turn and final-result messages to this window. The final result is uploaded, and the reply
 * leads to the result window, a retry or the way home. Match state lives in the static
 * OneVsOneGameConfig, so it is read from there and not kept here.
 */
#include "src/challenge/ChallengeGameWindow.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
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

}  // namespace

// ---- Creation and the first frame.

void ChallengeGameWindow::Awake() {
    // The base runs first; the lines after it then set this window's own choices on top.
    DuelBattleWindow::Awake();
    warn_.Bind(*GetGameObject());
    wind_.indentOpponentLine = false;
    hideWindless = true;
}

void ChallengeGameWindow::Start() {
    DuelBattleWindow::Start();
    // Seeding comes before Init, so anything random from there on uses the new seed.
    SeedRandom();
    Init();
}

void ChallengeGameWindow::Init() {
    hud_.Init();
    marker_.HideAt(kAimOff);
    wind_.Hide();
    warn_.Stop(*this);
}

void ChallengeGameWindow::Listen(bool on) {
    DuelBattleWindow::Listen(on);
    using W = ChallengeGameWindow;
    // One table serves both directions, so whatever is registered with `on` true is removed with
    // `on` false.
    static const std::pair<const char*, void (W::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_ShowTurnAnim, &W::ShowTurnAnim},
        {MessageDefine::Msg_ShowFinalRes, &W::OnFinalRes},
    };
    Bus().Listen(on, this, table);
}

// ---- What differs from the other duels: whose shot, the recorded arrow, the warning, the aim's origin.

bool ChallengeGameWindow::MyShot() const { return C::turn == RealPVPGameData::my_index; }

std::optional<int> ChallengeGameWindow::OpponentArrow() const {
    // Without a loaded record there is no arrow to report, and the caller gets an empty optional.
    if (!C::oppRecordData) return std::nullopt;
    return C::oppRecordData->opp_info.arrow;
}

void ChallengeGameWindow::Warn(bool on) { on ? warn_.Play(*this) : warn_.Stop(*this); }

std::optional<engine::Vector2> ChallengeGameWindow::AimOrigin() const {
    // The middle of the screen in pixels; the float casts keep the half of an odd width or height.
    return engine::Vector2{static_cast<float>(engine::Screen::Width()) / 2,
                           static_cast<float>(engine::Screen::Height()) / 2};
}

void ChallengeGameWindow::ShowTurnAnim(const funmsg::Payload& data) {
    // The message may carry the shooter's index; without an int payload the current turn is used.
    const int* shooter = PayloadAs<int>(data);
    hud_.ShowTurn(shooter ? *shooter : C::turn);
}

// ---- The end.

void ChallengeGameWindow::OnFinalRes(const funmsg::Payload&) { OnSHowFinalRes(); }

void ChallengeGameWindow::OnSHowFinalRes() {
    // A false answer ends the handling here, before the sound and the upload.
    if (!FirstFinalResult("ChallengeGameWindow", "challenge")) return;
    // Equal set counts play the "win" sound too, because the comparison is >=.
    Bus().RunListener(MessageDefine::PLAY_EFFECT,
                      MicData{C::Player1WonSet >= C::Player2WonSet ? "win" : "fail", false});
    UploadResult();
}

// Also the retry path, so the upload data is built afresh from the match state on each call. Both
// objects are checked before Waiting opens, since only the reply closes it again.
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
    // Waiting closes before the reply is judged, so it does not stay up behind either dialog or
    // the result window.
    ui->Close(UIWindowName::Waiting, false);
    // The dialog buttons may be pressed after this window is gone, so they hold a handle and look
    // the window up again instead of capturing `this`.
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
    // An answered request can still be a refusal: the header must parse and carry the texts "true"
    // and "200". Sending the same result again is not offered here; the only button leads home.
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

// Reached only after an accepted upload. The close message goes out before the windows are closed,
// and the background is shown before the result window that belongs on top of it.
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

// Giving up sends the lose message first, while the duel has not yet been told to close, and then
// leaves like any cancelled match.
void ChallengeGameWindow::Quit() {
    Bus().RunListener(MessageDefine::Msg_UploadeLose);
    OnCancel();
}

// The shared way home without a result window: after giving up, after declining a retry and after
// a refused upload.
void ChallengeGameWindow::OnCancel() {
    Bus().RunListener(MessageDefine::CLOSE_ONEVSONE);
    Lobby::ReturnTo(UIWindowName::Home);
}

}  // namespace game
