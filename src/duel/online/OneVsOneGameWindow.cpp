/*
 * Connects the online duel's state and bus messages to the shared battle window: it fills in the
 * opponent, answers the base class's questions about shooter and items, and passes emojis on to
 * the emoji bot. The opponent comes from the stored match reply and is looked up at each use, so a
 * missing reply leaves those parts out. Awake finds the layout parts that Init, run on entering,
 * then fills. The result can be asked for by the base class or by the bus, and both ways meet in
 * OnSHowFinalRes.
 */
#include "src/duel/online/OneVsOneGameWindow.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/player/HeadPicture.h"
#include "src/data/player/UserData.h"
#include "src/duel/battle/LeaveDialog.h"
#include "src/duel/battle/WarningWindow.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

using C = OneVsOneGameConfig;

// The pointer leads into the stored reply and is good only until that reply is replaced, so
// callers fetch it anew and do not keep it.
const OppInfoData* Opponent() { return C::resData ? &C::resData->data.opp_info : nullptr; }

}  // namespace

// ---- Creation and the first frame.

void OneVsOneGameWindow::Awake() {
    RivalBattleWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    oppName = Part<engine::Text>(root, "oppBg/oppName");
    oppHead = Part<engine::Image>(root, "oppBg/oppHead");
    overAfterShootOff = false;  // the controller's "Msg_ShowFinalRes" ends a shoot-off

    engine::Handle<OneVsOneGameWindow> self(this);
    if (UIManager* ui = UIManager::Instance()) {
        // The overlay is opened hidden and shows only when Warn asks for it. The handle covers the
        // case that this window is gone when the overlay arrives.
        ui->Show(UIWindowName::Warning, false, [self](BaseWindow* w) {
            auto* overlay = dynamic_cast<WarningWindow*>(w);
            if (!overlay) return;
            overlay->HideImg();
            if (OneVsOneGameWindow* me = self.Get()) me->warningWindow = overlay;
        });
    }
}

void OneVsOneGameWindow::Start() {
    RivalBattleWindow::Start();
    SeedRandom();
}

// Null until the overlay has been handed over and again once it is destroyed, so callers test the
// result.
WarningWindow* OneVsOneGameWindow::Warning() const {
    return dynamic_cast<WarningWindow*>(warningWindow.Get());
}

void OneVsOneGameWindow::Listen(bool on) {
    RivalBattleWindow::Listen(on);
    using W = OneVsOneGameWindow;
    // One table serves both adding and removing, so a message added here is also taken off the bus
    // when on is false.
    static const std::pair<const char*, void (W::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_ShowTurnAnim, &W::ShowTurnAnim},
        {MessageDefine::Msg_ShowFinalRes, &W::OnFinalRes},
        {MessageDefine::Msg_InOpration, &W::OnInOpration},
        {MessageDefine::Msg_SendEmoji, &W::OnSendEmoji},
    };
    Bus().Listen(on, this, table);
}

// ---- Entering and leaving.

void OneVsOneGameWindow::OnEnter() {
    RivalBattleWindow::OnEnter();
    Init();
    // Sent after Init, so the window is already filled when the listeners act on it.
    Bus().RunListener(MessageDefine::Msg_RequestPvpReward);
}

// Replaces the base class's exit with a single frame, so the window leaves without an animation.
engine::Routine OneVsOneGameWindow::ExitAnimatoion() { co_await engine::NextFrame{}; }

void OneVsOneGameWindow::OnDidExit() {
    RivalBattleWindow::OnDidExit();
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::Warning, false, false);
}

void OneVsOneGameWindow::Init() {
    // Without an accepted reply the name keeps the text of the layout.
    if (const OppInfoData* opp = Opponent()) SetPartText(oppName, opp->name);
    HeadPicture::ShowDownloaded(oppHead.Get(), C::kOppHeadKey, C::player2Tex);
    hud_.Init();
    SetBadges();
    marker_.HideAt(kAimOff);
    SetShown(equipInfo, false);
}

// ---- What differs from the other duels: whose shot, the opponent's items, the warning overlay.

bool OneVsOneGameWindow::MyShot() const { return C::turn == 1; }

int OneVsOneGameWindow::MyArrow() const { return UserData::GetInstance().GetEquipArrow(); }

std::optional<RivalBattleWindow::Items> OneVsOneGameWindow::OpponentItems() const {
    const OppInfoData* opp = Opponent();
    if (!opp) return std::nullopt;
    return Items{opp->equip_bow, opp->equip_arrow, opp->equip_sight};
}

void OneVsOneGameWindow::Warn(bool on) {
    if (WarningWindow* overlay = Warning()) on ? overlay->PlayWarning() : overlay->HideImg();
}

void OneVsOneGameWindow::ShowTurnAnim(const funmsg::Payload& data) {
    const int* shooter = PayloadAs<int>(data);
    // A message without a number falls back on the current turn.
    hud_.ShowTurn(shooter ? *shooter : C::turn);
    ShowEquipButton();
}

// ---- Emojis, pause and leaving.

void OneVsOneGameWindow::AfterShot() { emoji_.SendEmoji(*this); }

void OneVsOneGameWindow::OnInOpration(const funmsg::Payload& data) {
    if (const bool* on = PayloadAs<bool>(data)) emoji_.SetInOp(*on);
}

void OneVsOneGameWindow::OnSendEmoji(const funmsg::Payload& data) {
    if (const EmojiEnum* emoji = PayloadAs<EmojiEnum>(data)) emoji_.OnSendEmoji(*this, *emoji);
}

void OneVsOneGameWindow::OnClickPause() {
    engine::Handle<OneVsOneGameWindow> self(this);
    // The match runs on behind the dialog, so this window may be gone when the player confirms;
    // the handle then makes the answer a no-op.
    ShowLeaveDialog("Your rival will win if you leave", false, [self] {
        if (OneVsOneGameWindow* w = self.Get()) w->Quit();
    });
}

void OneVsOneGameWindow::Quit() {
    Bus().RunListener(MessageDefine::Msg_StopRequestAdReward);
    // The loss is announced before CLOSE_ONEVSONE, while the controller and its children are still
    // there.
    Bus().RunListener(MessageDefine::Msg_UploadeLose);
    Bus().RunListener(MessageDefine::CLOSE_ONEVSONE);
    Lobby::ReturnTo(UIWindowName::Home);
}

// ---- The end.

void OneVsOneGameWindow::OnFinalRes(const funmsg::Payload&) { OnSHowFinalRes(); }

void OneVsOneGameWindow::OnSHowFinalRes() {
    // Lets only the first request through, so a second one cannot settle the same match again.
    if (FirstFinalResult("OneVsOneGameWindow", "match")) result_.Start();
}

}  // namespace game
