/*
 * Keeps the battle screen of a duel between two phones in step with the match. Awake finds the
 * parts, and OnEnter runs Init, which fills in both player panels and puts the aim marks, wind and
 * warning back to rest. From then on bus messages drive the turn display, the score, the emojis
 * and the result. Turn, round and player records are read from the statics OneVsOneGameConfig and
 * RealPVPGameData when needed, so they must be up to date before a message is sent.
 */
#include "src/wifi/match/WifiGameWindow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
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

// ---- Creation.

void WifiGameWindow::Awake() {
    RivalBattleWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    selfComp = Part<WifiPlayerInfoComponent>(root, "selfBg/selfComp");
    oppComp = Part<WifiPlayerInfoComponent>(root, "oppBg/oppComp");
    pauseButton = Part<engine::Button>(root, "pause");
    finalResult = root.GetComponent<WifiFinalResult>();
    // Added only when the layout brings none, so RequestResult normally finds a wait to hand over
    // to.
    if (!finalResult.Get()) finalResult = root.AddComponent<WifiFinalResult>();
    wind_.indentOpponentLine = false;
    warn_.Bind(root);
    hud_.shootOffBySetPoints = true;
    SeedRandom();
}

void WifiGameWindow::Listen(bool on) {
    RivalBattleWindow::Listen(on);
    using W = WifiGameWindow;
    // One table serves both values of on, so a row added here is registered and removed together.
    static const std::pair<const char*, void (W::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_ShowTurnAnim, &W::ShowTurnAnim},
        {MessageDefine::Msg_ShowFinalRes, &W::OnSHowFinalRes},
        {MessageDefine::Msg_SendEmoji, &W::OnSendEmoji},
        {MessageDefine::Msg_SendEmojiOpp, &W::OppEmoji},
        {MessageDefine::Msg_SetToGameSate, &W::SetToState},
    };
    Bus().Listen(on, this, table);
}

// ---- Entering.

void WifiGameWindow::OnEnter() {
    RivalBattleWindow::OnEnter();
    Init();
}

// Not once the result is awaited: the pause button takes no input then.
void WifiGameWindow::OnBack() {
    // Without a pause button the back key does nothing either.
    const engine::Button* press = pauseButton.Get();
    if (press && press->Interactable()) RivalBattleWindow::OnBack();
}

void WifiGameWindow::Init() {
    if (WifiPlayerInfoComponent* self = selfComp.Get()) {
        self->SetPlayerData(RealPVPGameData::selfData);
        self->GetGameObject()->SetActive(true);
    }
    // selfData is a plain record, but oppData is optional: while it is empty, the opponent's panel
    // is neither filled nor shown.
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

// ---- What differs from the other duels: whose shot, the players' records, the warning.

bool WifiGameWindow::MyShot() const { return C::IsMyTurn(); }

int WifiGameWindow::MyArrow() const { return RealPVPGameData::selfData.arrow; }

std::optional<RivalBattleWindow::Items> WifiGameWindow::OpponentItems() const {
    if (!RealPVPGameData::oppData) return std::nullopt;
    const SinglePlayerData& opp = *RealPVPGameData::oppData;
    return Items{opp.bow, opp.arrow, opp.sight};
}

// The blink only on the player's turn.
void WifiGameWindow::Warn(bool on) { on ? warn_.Play(*this) : warn_.Stop(*this); }

// The payload is ignored; what is shown is C::turn at the moment the message arrives.
void WifiGameWindow::ShowTurnAnim(const funmsg::Payload&) {
    hud_.ShowTurn(C::turn);
    ShowEquipButton();
}

void WifiGameWindow::SetToState(const funmsg::Payload&) {
    hud_.SetChanged();
    if (C::round != C::kShootOff) hud_.ScoreChanged();
    // Cups are set up for finished sets only, and there are three at most: round 1 gives none,
    // round 3 gives sets 1 and 2, round 5 still stops at 3.
    for (int set = 1; set <= std::min(C::round - 1, 3); ++set) hud_.InitCup(set);
}

// ---- The end: the host declares it, after the cups of the set that decided it or right after the shoot-off.

void WifiGameWindow::RequestResult() {
    // This comes before the check for the wait, so OnBack is blocked on the fallback path too.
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

void WifiGameWindow::OnSendEmoji(const funmsg::Payload& data) {
    // A payload of another type gives null and is dropped.
    const EmojiEnum* emoji = PayloadAs<EmojiEnum>(data);
    if (!emoji) return;
    // The player sees the choice at once, whatever becomes of the request. It is stored before
    // SendEmoji, which takes no argument and reads selfLastEmoji.
    emoji_.ShowSelf(*emoji);
    selfLastEmoji = *emoji;
    SendEmoji();
}

void WifiGameWindow::SendEmoji() {
    // With no network instance the emoji is not sent and not retried, since a retry starts only
    // from a response.
    if (HttpNetWork* net = HttpNetWork::GetInstance())
        net->SendEmoji(selfLastEmoji, NetCallback::Bind(this, &WifiGameWindow::OnSendEmojiRes));
}

// One resend waits at a time; it carries the latest choice.
void WifiGameWindow::OnSendEmojiRes(const NetResponse& response) {
    // If one emoji fails and a second, picked 0.4 s later, fails as well, the second error returns
    // here; the single resend, 1 s after the first error, carries the second emoji.
    if (!response.IsError || emojiSending_) return;
    emojiSending_ = true;
    StartRoutine(SendEmojiLater());
}

engine::Routine WifiGameWindow::SendEmojiLater() {
    co_await engine::WaitRealSeconds(kEmojiRetrySeconds);
    // Cleared before sending, because an error of this very send must find the flag down to start
    // the next wait.
    emojiSending_ = false;
    SendEmoji();
}

void WifiGameWindow::OppEmoji(const funmsg::Payload& data) {
    if (const EmojiEnum* emoji = PayloadAs<EmojiEnum>(data)) emoji_.ShowOpp(*emoji);
}

void WifiGameWindow::OnClickPause() {
    // The callback captures nothing, so it does not depend on this window still existing when the
    // player confirms.
    ShowLeaveDialog("leaving will dismiss the room", true,
                    [] { Bus().RunListener(MessageDefine::Msg_QuitRoom); });
}

}  // namespace game
