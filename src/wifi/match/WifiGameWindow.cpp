#include "src/wifi/match/WifiGameWindow.h"

#include <algorithm>

#include "engine/anim/WaitForTween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "src/data/player/UserData.h"
#include "src/data/replies/NetResponse.h"
#include "src/duel/battle/LeaveDialog.h"
#include "src/duel/battle/WifiPlayerInfoComponent.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/HeldParts.h"
#include "src/wifi/match/WifiFinalResult.h"

namespace game {

namespace {

using C = OneVsOneGameConfig;

}  // namespace

// ---- Creation and the first frame.

void WifiGameWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    selfComp = Part<WifiPlayerInfoComponent>(root, "selfBg/selfComp");
    oppComp = Part<WifiPlayerInfoComponent>(root, "oppBg/oppComp");
    equipBtn = TemplateChild(root, "equipBtn");
    equipInfo = TemplateChild(root, "equipInfo");
    pause = TemplateChild(root, "pause");
    pauseButton = Part<engine::Button>(root, "pause");
    finalResult = root.GetComponent<WifiFinalResult>();
    if (!finalResult.Get()) finalResult = root.AddComponent<WifiFinalResult>();
    badges_.Bind(root);
    marker_.Bind(root);
    wind_.Bind(root);
    wind_.indentOpponentLine = false;
    warn_.Bind(root);
    hud_.Bind(root);
    hud_.shootOffBySetPoints = true;
    emoji_.Bind(root);
    BindButton("equipBtn", [this] { OnClickOpenEquipInfo(); });
    BindButton("equipInfo/close", [this] { OnClickColseEquipInfo(); });
    BindButton("BtnEmoji", [this] { OnClickEmoji(); });
    BindButton("pause", [this] { OnClickPause(); });
    // The banner clips' end events.
    BindOperation("OnTurnAnimOver", [this](const std::string&) { OnTurnAnimOver(); });
    BindOperation("OnSetResAnimOver", [this](const std::string&) { OnSetResAnimOver(); });
    engine::Random::Seed(static_cast<uint32_t>(engine::WallClock::LocalNow().millisecond));
}

void WifiGameWindow::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    using W = WifiGameWindow;
    static const std::pair<const char*, void (W::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_ShowTurnAnim, &W::ShowTurnAnim},
        {MessageDefine::Msg_ShowWindAnim, &W::ShowWindAnim},
        {MessageDefine::Msg_StartCount, &W::OnStartCount},
        {MessageDefine::Msg_Shoot, &W::OnShoot},
        {MessageDefine::Msg_StopCount, &W::OnShoot},
        {MessageDefine::Msg_ScreenBlink, &W::WarnAnim},
        {MessageDefine::Msg_AimPos, &W::OnAimPos},
        {MessageDefine::Msg_DisableAim, &W::OnDisableAim},
        {MessageDefine::Msg_ShowScoreAnim, &W::ShowScoreAnim},
        {MessageDefine::Msg_ScoreChange, &W::OnScoreChange},
        {MessageDefine::Msg_SetChange, &W::OnSetChange},
        {MessageDefine::Msg_ShowShootOffAnim, &W::ShowShootOffAnim},
        {MessageDefine::Msg_ShowFinalRes, &W::OnSHowFinalRes},
        {MessageDefine::Msg_SendEmoji, &W::OnSendEmoji},
        {MessageDefine::Msg_EmojiPanelCLosed, &W::OnEmojiPanelClosed},
        {MessageDefine::Msg_SendEmojiOpp, &W::OppEmoji},
        {MessageDefine::Msg_SetToGameSate, &W::SetToState},
    };
    Bus().Listen(on, this, table);
}

void WifiGameWindow::RegisterWindowEvent() { Listen(true); }
void WifiGameWindow::RemoveWindowEvent() { Listen(false); }

// ---- Entering and leaving.

void WifiGameWindow::OnEnter() {
    SetInteractable(false);
    Init();
}

engine::Routine WifiGameWindow::EnterAnimatoion() {
    hud_.MoveBarsOut(*GetGameObject());
    co_await FadeWindow(1, kFadeSeconds, 0.0f);
    engine::TweenHandle slide = hud_.SlideBarsIn(*this);
    if (slide.IsActive()) co_await engine::WaitForTween(slide);
}

void WifiGameWindow::OnDidEnter() {
    SetInteractable(true);
    Bus().RunListener(MessageDefine::Msg_GameUIEnter);
}

void WifiGameWindow::OnPause() { SetInteractable(false); }
void WifiGameWindow::OnResume() { SetInteractable(true); }
void WifiGameWindow::OnExit() { SetInteractable(false); }

engine::Routine WifiGameWindow::ExitAnimatoion() { co_await FadeWindow(0, kFadeSeconds); }

// Not once the result is awaited: the pause button takes no input then.
void WifiGameWindow::OnBack() {
    const engine::GameObject* button = pause.Get();
    const engine::Button* press = pauseButton.Get();
    if (Interactable() && button && button->ActiveInHierarchy() && press && press->Interactable()) OnClickPause();
}

void WifiGameWindow::Init() {
    if (WifiPlayerInfoComponent* self = selfComp.Get()) {
        self->SetPlayerData(RealPVPGameData::selfData);
        self->GetGameObject()->SetActive(true);
    }
    if (WifiPlayerInfoComponent* opp = oppComp.Get(); opp && RealPVPGameData::oppData) {
        opp->SetPlayerData(*RealPVPGameData::oppData);
        opp->GetGameObject()->SetActive(true);
    }
    hud_.Init();
    SetBadges();
    marker_.HideAt(kAimOff);
    wind_.Hide();
    warn_.Stop(*this);
    SetShown(equipInfo, false);
}

// Both arrows' badges beside the wind, and the opponent's equipment panel at level 1.
void WifiGameWindow::SetBadges() {
    badges_.ShowMine(frameSprites, RealPVPGameData::selfData.arrow);
    if (!RealPVPGameData::oppData) return;
    const SinglePlayerData& opp = *RealPVPGameData::oppData;
    badges_.ShowOpponent(frameSprites, opp.bow, opp.arrow, opp.sight);
}

void WifiGameWindow::OnClickOpenEquipInfo() {
    SetShown(equipInfo, true);
    if (RealPVPGameData::oppData) badges_.ShowOpponentCards();
}
void WifiGameWindow::OnClickColseEquipInfo() { SetShown(equipInfo, false); }

// ---- The turn banner and the wind.

void WifiGameWindow::ShowTurnAnim(const funmsg::Payload&) {
    hud_.ShowTurn(C::turn);
    SetShown(equipBtn, !C::IsMyTurn());
    SetShown(equipInfo, false);
}

void WifiGameWindow::OnTurnAnimOver() { hud_.TurnOver(); }

void WifiGameWindow::ShowWindAnim(const funmsg::Payload&) {
    const bool mine = C::IsMyTurn();
    double defend = 0;
    if (mine) {
        defend = UserData::GetInstance().GetEquipArrowData().defend;
    } else if (RealPVPGameData::oppData) {
        defend = DuelBattleHud::LevelOneDefend(RealPVPGameData::oppData->arrow);
    }
    const OneVsOneGameConfig& duel = C::GetInstance();
    engine::Handle<WifiGameWindow> self(this);
    wind_.Show(*this, mine, duel.Wind, duel.WindDir, defend, [self] {
        if (WifiGameWindow* w = self.Get()) w->hud_.WindOver();
    });
}

// ---- The shot clock, the warning and the aim mark.

void WifiGameWindow::Update() { hud_.FollowClock(); }

void WifiGameWindow::OnStartCount(const funmsg::Payload&) { hud_.ShowClock(true); }
void WifiGameWindow::OnShoot(const funmsg::Payload&) { hud_.ShowClock(false); }

// The sound on either turn; the blink only on the player's.
void WifiGameWindow::WarnAnim(const funmsg::Payload& data) {
    const bool* on = PayloadAs<bool>(data);
    if (!on) return;
    hud_.SoundAlarm(*on);
    if (!C::IsMyTurn()) return;
    *on ? warn_.Play(*this) : warn_.Stop(*this);
}

void WifiGameWindow::OnAimPos(const funmsg::Payload&) { marker_.PlaceOver(C::HandBreath1.Get()); }
void WifiGameWindow::OnDisableAim(const funmsg::Payload&) { marker_.HideAt(kAimOff); }

// ---- Scores and sets.

void WifiGameWindow::OnScoreChange(const funmsg::Payload&) { hud_.ScoreChanged(); }
void WifiGameWindow::OnSetChange(const funmsg::Payload&) { hud_.SetChanged(); }
void WifiGameWindow::ShowScoreAnim(const funmsg::Payload&) { hud_.ShowScore(*this); }

// The host declares the end: after the cups of the set that decided it, or right after the shoot-off.
void WifiGameWindow::OnSetResAnimOver() {
    engine::Handle<WifiGameWindow> self(this);
    hud_.SetResultOver(
        *this,
        [self] {
            if (WifiGameWindow* w = self.Get()) w->RequestResult();
        },
        true);
}

void WifiGameWindow::ShowShootOffAnim(const funmsg::Payload&) { StartRoutine(hud_.ShootOffCountdown(*this)); }

void WifiGameWindow::SetToState(const funmsg::Payload&) {
    hud_.SetChanged();
    if (C::round != C::kShootOff) hud_.ScoreChanged();
    for (int set = 1; set <= std::min(C::round - 1, 3); ++set) hud_.InitCup(set);
}

// ---- The end.

void WifiGameWindow::RequestResult() {
    if (engine::Button* button = pauseButton.Get()) button->SetInteractable(false);
    WifiFinalResult* wait = finalResult.Get();
    if (!wait) {
        engine::Log::Error("WifiGameWindow: no result wait on the window; the result opens unconfirmed");
        WifiFinalResult::OnSHowFinalRes();
        return;
    }
    wait->RequestResult();
}

void WifiGameWindow::OnSHowFinalRes(const funmsg::Payload&) { WifiFinalResult::OnSHowFinalRes(); }

// ---- Emojis, pause and leaving.

void WifiGameWindow::OnClickEmoji() { emoji_.OnClickEmoji(); }
void WifiGameWindow::OnEmojiPanelClosed(const funmsg::Payload&) { emoji_.OnEmojiPanelClosed(); }

void WifiGameWindow::OnSendEmoji(const funmsg::Payload& data) {
    const EmojiEnum* emoji = PayloadAs<EmojiEnum>(data);
    if (!emoji) return;
    emoji_.ShowSelf(*emoji);
    selfLastEmoji = *emoji;
    SendEmoji();
}

void WifiGameWindow::SendEmoji() {
    if (HttpNetWork* net = HttpNetWork::GetInstance())
        net->SendEmoji(selfLastEmoji, NetCallback::Bind(this, &WifiGameWindow::OnSendEmojiRes));
}

// One resend waits at a time; it carries the latest choice.
void WifiGameWindow::OnSendEmojiRes(const NetResponse& response) {
    if (!response.IsError || emojiSending_) return;
    emojiSending_ = true;
    StartRoutine(SendEmojiLater());
}

engine::Routine WifiGameWindow::SendEmojiLater() {
    co_await engine::WaitRealSeconds(kEmojiRetrySeconds);
    emojiSending_ = false;
    SendEmoji();
}

void WifiGameWindow::OppEmoji(const funmsg::Payload& data) {
    if (const EmojiEnum* emoji = PayloadAs<EmojiEnum>(data)) emoji_.ShowOpp(*emoji);
}

void WifiGameWindow::OnClickPause() {
    ShowLeaveDialog("leaving will dismiss the room", true,
                    [] { Bus().RunListener(MessageDefine::Msg_QuitRoom); });
}

}  // namespace game
