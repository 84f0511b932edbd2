#include "src/duel/online/OneVsOneGameWindow.h"

#include "engine/anim/WaitForTween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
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

const OppInfoData* Opponent() { return C::resData ? &C::resData->data.opp_info : nullptr; }

}  // namespace

// ---- Creation and the first frame.

void OneVsOneGameWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    oppName = Part<engine::Text>(root, "oppBg/oppName");
    badges_.Bind(root);
    oppHead = Part<engine::Image>(root, "oppBg/oppHead");
    equipBtn = TemplateChild(root, "equipBtn");
    equipInfo = TemplateChild(root, "equipInfo");
    pause = TemplateChild(root, "pause");
    marker_.Bind(root);
    wind_.Bind(root);
    hud_.Bind(root);
    emoji_.Bind(root);
    BindButton("equipBtn", [this] { OnClickOpenEquipInfo(); });
    BindButton("equipInfo/close", [this] { OnClickColseEquipInfo(); });
    BindButton("BtnEmoji", [this] { OnClickEmoji(); });
    BindButton("pause", [this] { OnClickPause(); });
    // The banner clips' end events.
    BindOperation("OnTurnAnimOver", [this](const std::string&) { OnTurnAnimOver(); });
    BindOperation("OnSetResAnimOver", [this](const std::string&) { OnSetResAnimOver(); });

    engine::Handle<OneVsOneGameWindow> self(this);
    if (UIManager* ui = UIManager::Instance()) {
        ui->Show(UIWindowName::Warning, false, [self](BaseWindow* w) {
            auto* overlay = dynamic_cast<WarningWindow*>(w);
            if (!overlay) return;
            overlay->HideImg();
            if (OneVsOneGameWindow* me = self.Get()) me->warningWindow = overlay;
        });
    }
}

void OneVsOneGameWindow::Start() {
    BaseWindow::Start();
    engine::Random::Seed(static_cast<uint32_t>(engine::WallClock::LocalNow().millisecond));
}

WarningWindow* OneVsOneGameWindow::Warning() const {
    return dynamic_cast<WarningWindow*>(warningWindow.Get());
}

void OneVsOneGameWindow::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    using W = OneVsOneGameWindow;
    static const std::pair<const char*, void (W::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_ShowTurnAnim, &W::ShowTurnAnim},
        {MessageDefine::Msg_ShowWindAnim, &W::ShowWindAnim},
        {MessageDefine::Msg_StartCount, &W::OnStartCount},
        {MessageDefine::Msg_Shoot, &W::OnStopCount},
        {MessageDefine::Msg_StopCount, &W::OnStopCount},
        {MessageDefine::Msg_ScreenBlink, &W::OnScreenBlink},
        {MessageDefine::Msg_AimPos, &W::OnAimPos},
        {MessageDefine::Msg_DisableAim, &W::OnDisableAim},
        {MessageDefine::Msg_ScoreChange, &W::OnScoreChange},
        {MessageDefine::Msg_ShowScoreAnim, &W::ShowScoreAnim},
        {MessageDefine::Msg_SetChange, &W::OnSetChange},
        {MessageDefine::Msg_ShowShootOffAnim, &W::OnShootOffAnim},
        {MessageDefine::Msg_ShowFinalRes, &W::OnFinalRes},
        {MessageDefine::Msg_InOpration, &W::OnInOpration},
        {MessageDefine::Msg_SendEmoji, &W::OnSendEmoji},
        {MessageDefine::Msg_EmojiPanelCLosed, &W::OnEmojiPanelClosed},
    };
    Bus().Listen(on, this, table);
}

void OneVsOneGameWindow::RegisterWindowEvent() { Listen(true); }
void OneVsOneGameWindow::RemoveWindowEvent() { Listen(false); }

// ---- Entering and leaving.

void OneVsOneGameWindow::OnEnter() {
    SetInteractable(false);
    Init();
    Bus().RunListener(MessageDefine::Msg_RequestPvpReward);
}

engine::Routine OneVsOneGameWindow::EnterAnimatoion() {
    hud_.MoveBarsOut(*GetGameObject());
    co_await FadeWindow(1, kFadeInSeconds, 0.0f);
    engine::TweenHandle slide = hud_.SlideBarsIn(*this);
    if (slide.IsActive()) co_await engine::WaitForTween(slide);
}

void OneVsOneGameWindow::OnDidEnter() {
    SetInteractable(true);
    Bus().RunListener(MessageDefine::Msg_GameUIEnter);
}

void OneVsOneGameWindow::OnPause() { SetInteractable(false); }
void OneVsOneGameWindow::OnResume() { SetInteractable(true); }
void OneVsOneGameWindow::OnExit() { SetInteractable(false); }

engine::Routine OneVsOneGameWindow::ExitAnimatoion() { co_await engine::NextFrame{}; }

void OneVsOneGameWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::Warning, false, false);
}

void OneVsOneGameWindow::Init() {
    if (const OppInfoData* opp = Opponent()) SetPartText(oppName, opp->name);
    HeadPicture::ShowDownloaded(oppHead.Get(), C::kOppHeadKey, C::player2Tex);
    hud_.Init();
    SetBadges();
    marker_.HideAt(kAimOff);
    SetShown(equipInfo, false);
}

// Both arrows' badges beside the wind, and the opponent's equipment panel.
void OneVsOneGameWindow::SetBadges() {
    badges_.ShowMine(frameSprites, UserData::GetInstance().GetEquipArrow());
    if (const OppInfoData* opp = Opponent())
        badges_.ShowOpponent(frameSprites, opp->equip_bow, opp->equip_arrow, opp->equip_sight);
}

void OneVsOneGameWindow::OnClickOpenEquipInfo() {
    SetShown(equipInfo, true);
    if (Opponent()) badges_.ShowOpponentCards();
}
void OneVsOneGameWindow::OnClickColseEquipInfo() { SetShown(equipInfo, false); }

// ---- The turn banner and the wind.

void OneVsOneGameWindow::ShowTurnAnim(const funmsg::Payload& data) {
    const int* shooter = PayloadAs<int>(data);
    hud_.ShowTurn(shooter ? *shooter : C::turn);
    SetShown(equipBtn, C::turn == 2);
    SetShown(equipInfo, false);
}

void OneVsOneGameWindow::OnTurnAnimOver() { hud_.TurnOver(); }

void OneVsOneGameWindow::ShowWindAnim(const funmsg::Payload&) {
    const bool mine = C::turn == 1;
    double defend = 0;
    if (mine) {
        defend = UserData::GetInstance().GetEquipArrowData().defend;
    } else if (const OppInfoData* opp = Opponent()) {
        defend = DuelBattleHud::LevelOneDefend(opp->equip_arrow);
    }
    const OneVsOneGameConfig& duel = C::GetInstance();
    engine::Handle<OneVsOneGameWindow> self(this);
    wind_.Show(*this, mine, duel.Wind, duel.WindDir, defend, [self] {
        if (OneVsOneGameWindow* w = self.Get()) w->hud_.WindOver();
    });
}

// ---- The shot clock, its alarm and the aim mark.

void OneVsOneGameWindow::Update() { hud_.FollowClock(); }

void OneVsOneGameWindow::OnStartCount(const funmsg::Payload&) { hud_.ShowClock(true); }
// "Msg_Shoot" and "Msg_StopCount": the clock bar goes and the opponent may react to the shot.
void OneVsOneGameWindow::OnStopCount(const funmsg::Payload&) {
    hud_.ShowClock(false);
    emoji_.SendEmoji(*this);
}

void OneVsOneGameWindow::OnScreenBlink(const funmsg::Payload& data) {
    const bool* on = PayloadAs<bool>(data);
    if (!on) return;
    hud_.SoundAlarm(*on);
    if (C::turn == 2) return;
    if (WarningWindow* overlay = Warning()) *on ? overlay->PlayWarning() : overlay->HideImg();
}

void OneVsOneGameWindow::OnAimPos(const funmsg::Payload&) { marker_.PlaceOver(C::HandBreath1.Get()); }
void OneVsOneGameWindow::OnDisableAim(const funmsg::Payload&) { marker_.HideAt(kAimOff); }

// ---- Emojis, pause and leaving.

void OneVsOneGameWindow::OnInOpration(const funmsg::Payload& data) {
    if (const bool* on = PayloadAs<bool>(data)) emoji_.SetInOp(*on);
}

void OneVsOneGameWindow::OnClickEmoji() { emoji_.OnClickEmoji(); }
void OneVsOneGameWindow::OnEmojiPanelClosed(const funmsg::Payload&) { emoji_.OnEmojiPanelClosed(); }

void OneVsOneGameWindow::OnSendEmoji(const funmsg::Payload& data) {
    if (const EmojiEnum* emoji = PayloadAs<EmojiEnum>(data)) emoji_.OnSendEmoji(*this, *emoji);
}

void OneVsOneGameWindow::OnClickPause() {
    engine::Handle<OneVsOneGameWindow> self(this);
    ShowLeaveDialog("Your rival will win if you leave", false, [self] {
        if (OneVsOneGameWindow* w = self.Get()) w->Quit();
    });
}

void OneVsOneGameWindow::OnBack() {
    const engine::GameObject* button = pause.Get();
    if (Interactable() && button && button->ActiveInHierarchy()) OnClickPause();
}

void OneVsOneGameWindow::Quit() {
    Bus().RunListener(MessageDefine::Msg_StopRequestAdReward);
    Bus().RunListener(MessageDefine::Msg_UploadeLose);
    Bus().RunListener(MessageDefine::CLOSE_ONEVSONE);
    Lobby::ReturnTo(UIWindowName::Home);
}

// ---- Scores and sets.

void OneVsOneGameWindow::OnScoreChange(const funmsg::Payload&) { hud_.ScoreChanged(); }
void OneVsOneGameWindow::OnSetChange(const funmsg::Payload&) { hud_.SetChanged(); }
void OneVsOneGameWindow::ShowScoreAnim(const funmsg::Payload&) { hud_.ShowScore(*this); }

// A match decided in the shoot-off ends on the controller's "Msg_ShowFinalRes".
void OneVsOneGameWindow::OnSetResAnimOver() {
    engine::Handle<OneVsOneGameWindow> self(this);
    hud_.SetResultOver(
        *this,
        [self] {
            if (OneVsOneGameWindow* w = self.Get()) w->OnSHowFinalRes();
        },
        false);
}

// ---- The shoot-off and the end.

void OneVsOneGameWindow::OnShootOffAnim(const funmsg::Payload&) {
    StartRoutine(hud_.ShootOffCountdown(*this));
}

void OneVsOneGameWindow::OnFinalRes(const funmsg::Payload&) { OnSHowFinalRes(); }

void OneVsOneGameWindow::OnSHowFinalRes() {
    if (finalStarts_++ > 0) {
        engine::Log::Error("OneVsOneGameWindow: the final result was asked for again; it runs once a match");
        return;
    }
    engine::Log::Info("OneVsOneGameWindow: the match is over (" + std::to_string(C::Player1WonSet) + ":" +
                      std::to_string(C::Player2WonSet) + "); the result goes up");
    result_.Start();
}

}  // namespace game
