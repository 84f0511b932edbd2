/*
 * Passes the duel's bus messages and the Animator's end events on to the hud, the wind panel and
 * the aim mark, and asks the mode through virtual calls wherever the modes differ. A turn runs
 * from the wind panel to the clock bar, the shot and the score animations, and the last set result
 * ends in MatchOver. The parts are bound in Awake and must be there before the first message is
 * handled. Callbacks given to the wind panel and the hud hold a handle to the window, because they
 * can fire after it has gone.
 */
#include "src/duel/battle/DuelBattleWindow.h"

#include <string>

#include "engine/anim/WaitForTween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "src/data/player/UserData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/HeldParts.h"

namespace game {

namespace {

using C = OneVsOneGameConfig;

}  // namespace

// ---- Creation and listening.

void DuelBattleWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    pause = TemplateChild(root, "pause");
    marker_.Bind(root);
    wind_.Bind(root);
    hud_.Bind(root);
    BindButton("pause", [this] { OnClickPause(); });
    // The banner clips' end events.
    BindOperation("OnTurnAnimOver", [this](const std::string&) { OnTurnAnimOver(); });
    BindOperation("OnSetResAnimOver", [this](const std::string&) { OnSetResAnimOver(); });
}

void DuelBattleWindow::SeedRandom() {
    engine::Random::Seed(static_cast<uint32_t>(engine::WallClock::LocalNow().millisecond));
}

void DuelBattleWindow::Listen(bool on) {
    using W = DuelBattleWindow;
    // One table serves both registering and removing, so the two cannot drift apart. It holds
    // member pointers and no instance, which is why it can be static while `this` is passed with
    // each call.
    static const std::pair<const char*, void (W::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_ShowWindAnim, &W::ShowWindAnim},
        {MessageDefine::Msg_StartCount, &W::OnStartCount},
        {MessageDefine::Msg_Shoot, &W::OnShoot},
        {MessageDefine::Msg_StopCount, &W::OnShoot},
        {MessageDefine::Msg_ScreenBlink, &W::OnScreenBlink},
        {MessageDefine::Msg_AimPos, &W::OnAimPos},
        {MessageDefine::Msg_DisableAim, &W::OnDisableAim},
        {MessageDefine::Msg_ScoreChange, &W::OnScoreChange},
        {MessageDefine::Msg_ShowScoreAnim, &W::ShowScoreAnim},
        {MessageDefine::Msg_SetChange, &W::OnSetChange},
        {MessageDefine::Msg_ShowShootOffAnim, &W::ShowShootOffAnim},
    };
    Bus().Listen(on, this, table);
}

void DuelBattleWindow::RegisterWindowEvent() {
    // The flag keeps registering and removing paired: a repeated call returns before it reaches
    // the bus, so no handler is entered twice.
    if (listening_) return;
    listening_ = true;
    Listen(true);
}

void DuelBattleWindow::RemoveWindowEvent() {
    if (!listening_) return;
    listening_ = false;
    Listen(false);
}

// ---- Entering and leaving.

engine::Routine DuelBattleWindow::EnterAnimatoion() {
    // The bars are moved out before the fade starts; moved later, they would be seen in place
    // first and then jump away. They slide back only when the fade has finished.
    hud_.MoveBarsOut(*GetGameObject());
    co_await FadeInOutWindow::EnterAnimatoion();
    engine::TweenHandle slide = hud_.SlideBarsIn(*this);
    // Waited for only while the slide is running, so an entry without an active tween ends at
    // once.
    if (slide.IsActive()) co_await engine::WaitForTween(slide);
}

void DuelBattleWindow::OnDidEnter() {
    FadeInOutWindow::OnDidEnter();
    // Sent last, when the window has fully entered: DuelGame answers it by taking the shooting
    // pose and announcing the first turn.
    Bus().RunListener(MessageDefine::Msg_GameUIEnter);
}

void DuelBattleWindow::OnBack() {
    const engine::GameObject* button = pause.Get();
    if (Interactable() && button && button->ActiveInHierarchy()) OnClickPause();
}

// ---- The turn banner and the wind.

void DuelBattleWindow::OnTurnAnimOver() { hud_.TurnOver(); }

void DuelBattleWindow::ShowWindAnim(const funmsg::Payload&) {
    const OneVsOneGameConfig& duel = C::GetInstance();
    // With no panel shown, nothing would report the wind's end, so WindOver is called here
    // directly; without it the turn would stop before the shooter is armed. With `hideWindless`
    // false, a wind of 0 still goes through the panel.
    if (hideWindless && duel.Wind <= 0) {
        wind_.Hide();
        hud_.WindOver();
        return;
    }
    const bool mine = MyShot();
    // Stays 0 when the opponent shoots and his arrow is not known yet.
    double defend = 0;
    if (mine) {
        defend = UserData::GetInstance().GetEquipArrowData().defend;
    } else if (const std::optional<int> arrow = OpponentArrow()) {
        defend = DuelBattleHud::LevelOneDefend(*arrow);
    }
    engine::Handle<DuelBattleWindow> self(this);
    wind_.Show(*this, mine, duel.Wind, duel.WindDir, defend, [self] {
        if (DuelBattleWindow* w = self.Get()) w->hud_.WindOver();
    });
}

// ---- The shot clock, the warning and the aim mark.

void DuelBattleWindow::Update() { hud_.FollowClock(); }

void DuelBattleWindow::OnStartCount(const funmsg::Payload&) { hud_.ShowClock(true); }

// "Msg_Shoot" and "Msg_StopCount": the bar is hidden refilled, ready for the next turn.
void DuelBattleWindow::OnShoot(const funmsg::Payload&) {
    // The bar goes first, so a mode's AfterShot runs with the clock already hidden.
    hud_.ShowClock(false);
    AfterShot();
}

void DuelBattleWindow::OnScreenBlink(const funmsg::Payload& data) {
    const bool* on = PayloadAs<bool>(data);
    // A payload that holds no bool changes neither the alarm nor the warning.
    if (!on) return;
    hud_.SoundAlarm(*on);
    if (MyShot()) Warn(*on);
}

void DuelBattleWindow::OnAimPos(const funmsg::Payload&) {
    marker_.PlaceOver(C::HandBreath1.Get(), std::nullopt, AimOrigin());
}

void DuelBattleWindow::OnDisableAim(const funmsg::Payload&) { marker_.HideAt(kAimOff); }

// ---- Scores, sets and the end.

void DuelBattleWindow::OnScoreChange(const funmsg::Payload&) { hud_.ScoreChanged(); }
void DuelBattleWindow::OnSetChange(const funmsg::Payload&) { hud_.SetChanged(); }
void DuelBattleWindow::ShowScoreAnim(const funmsg::Payload&) { hud_.ShowScore(*this); }

void DuelBattleWindow::OnSetResAnimOver() {
    engine::Handle<DuelBattleWindow> self(this);
    hud_.SetResultOver(
        *this,
        [self] {
            if (DuelBattleWindow* w = self.Get()) w->MatchOver();
        },
        overAfterShootOff);
}

void DuelBattleWindow::ShowShootOffAnim(const funmsg::Payload&) {
    StartRoutine(hud_.ShootOffCountdown(*this));
}

bool DuelBattleWindow::FirstFinalResult(const char* window, const char* match) {
    // The count is read before it is raised: the first ask sees 0 and passes, the second sees 1,
    // logs the error and returns false. Refused asks are counted too, so FinalResultStarts gives 2
    // after that.
    if (finalStarts_++ > 0) {
        engine::Log::Error(std::string(window) +
                           ": the final result was asked for again; it runs once a match");
        return false;
    }
    engine::Log::Info(std::string(window) + ": the " + match + " is over (" +
                      std::to_string(C::Player1WonSet) + ":" + std::to_string(C::Player2WonSet) +
                      "); the result goes up");
    return true;
}

}  // namespace game
