/*
 * Shows the duel's static state (OneVsOneGameConfig) in the bound layout parts and passes the turn
 * cycle on by bus messages. Bind must run before the rest, since the other methods reach the
 * layout through its handles. A landed shot goes through ShowScore either straight to the camera's
 * return or to the set-result banner, whose end leads through SetResultOver to the camera's return
 * and the cups. The result banner takes its texts from the set labels on screen, so these must
 * still show the finished set when it opens.
 */
#include "src/duel/battle/hud/DuelBattleHud.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/anim/WaitForTween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/widgets/text/Term.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/HeldParts.h"

namespace game {

namespace {

using C = OneVsOneGameConfig;

template <class T>
void BindPart(engine::GameObject& root, const char* path, engine::Handle<T>& out) {
    out = BaseWindow::Part<T>(root, path);
}
void BindObject(engine::GameObject& root, const char* path, engine::Handle<engine::GameObject>& out) {
    out = TemplateChild(root, path);
}

// A `distance` of 0.1234 becomes "12.34"; a missing or invalid shot becomes "-". Neither text
// contains a colon, so the joined score can still be split at its only one.
std::string Centimetres(const std::optional<OneShotData>& shot) {
    if (!shot || !shot->valid) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(shot->distance) * 100);
    return text;
}

// Starts the banner state `state`; a banner held at its end plays again.
void PlayBanner(const engine::Handle<engine::Animator>& anim, const char* state) {
    if (engine::Animator* a = anim.Get()) {
        // One name serves as both the Animator's bool parameter and its state, so the two must be
        // named alike there.
        a->SetBool(state, true);
        if (a->IsInState(state)) a->Play(state);
    }
}

}  // namespace

void DuelBattleHud::Bind(engine::GameObject& root) {
    anim_ = root.GetComponent<engine::Animator>();
    alarm_ = root.GetComponent<engine::AudioSource>();
    BindPart(root, "selfBg", selfBg_);
    BindPart(root, "oppBg", oppBg_);
    BindPart(root, "setBg", setBg_);
    BindPart(root, "setBg/setNum", setNum);
    BindPart(root, "setBg/setScoreNum", setScoreNum);
    BindPart(root, "shootOffBg", shootOffBg_);
    BindPart(root, "shootOffBg/shootOffTime", shootOffTime_);
    BindPart(root, "progress", progress_);
    BindObject(root, "oppBg/oppturn", oppturn_);
    BindObject(root, "setBg/set_red", set_red_);
    BindObject(root, "turnBanner/start_red", start_red_);
    BindObject(root, "setResBanner/round_red", round_red_);
    BindObject(root, "turnBanner", turnBanner_);
    BindObject(root, "setResBanner", setResBanner_);
    BindPart(root, "turnBanner/turnTxt", turnTxt_);
    BindPart(root, "turnBanner/startSetNum", startSetNum_);
    BindPart(root, "setResBanner/setResSetNum", setResSetNum_);
    BindPart(root, "setResBanner/setResDesc", setResDesc_);
    BindPart(root, "setResBanner/setResScoreNumSelf", setResScoreNumSelf_);
    BindPart(root, "setResBanner/setResScoreNumOpp", setResScoreNumOpp_);
    score_.Bind(root);
    cups_.Bind(root);
}

void DuelBattleHud::Init() {
    SetShown(oppturn_, !C::IsMyTurn());
    SetShown(set_red_, !C::IsMyTurn());
    SetPartText(setNum, Term("SET") + ":1");
    SetPartText(setScoreNum, "0:0");
    ShowClock(false);
    if (engine::Image* bg = shootOffBg_.Get()) bg->GetGameObject()->SetActive(false);
    SetShown(turnBanner_, false);
    SetShown(setResBanner_, false);
}

// ---- The entry.

void DuelBattleHud::MoveBarsOut(engine::GameObject& window) {
    // On a screen 1920 pixels wide this is 960 pixels turned into canvas units. The moves below
    // are relative to where the bars stand, so a second call would push them out further, while
    // SlideBarsIn goes to fixed places.
    const float half =
        GameUtil::ScreenToCanvasUnits(window, {static_cast<float>(engine::Screen::Width()) / 2, 0}).x;
    if (engine::RectTransform* self = selfBg_.Get())
        self->SetAnchoredPosition(self->AnchoredPosition() - engine::Vector2{half, 0});
    if (engine::RectTransform* opp = oppBg_.Get())
        opp->SetAnchoredPosition(opp->AnchoredPosition() + engine::Vector2{half, 0});
    // A bar 80 units high moves up by 120, its full height and half as much again.
    if (engine::RectTransform* set = setBg_.Get())
        set->SetAnchoredPosition(set->AnchoredPosition() + engine::Vector2{0, 1.5f * set->SizeDelta().y});
}

engine::TweenHandle DuelBattleHud::SlideBarsIn(engine::Component& owner) {
    if (engine::RectTransform* self = selfBg_.Get())
        engine::UiTweens::AnchorPos(*self, {24, self->AnchoredPosition().y}, kSlideSeconds).SetTarget(&owner);
    if (engine::RectTransform* opp = oppBg_.Get())
        engine::UiTweens::AnchorPos(*opp, {-24, opp->AnchoredPosition().y}, kSlideSeconds).SetTarget(&owner);
    engine::RectTransform* set = setBg_.Get();
    if (!set) return {};
    // The three slides start together and last equally long, so the set bar's handle can stand for
    // all of them.
    return engine::UiTweens::AnchorPos(*set, {set->AnchoredPosition().x, -21}, kSlideSeconds)
        .SetTarget(&owner);
}

// ---- The turn banner.

bool DuelBattleHud::IsMine(int shooter) { return (shooter == C::turn) == C::IsMyTurn(); }

std::string DuelBattleHud::SetLine(int shooter) {
    // The indices count from 0, hence the + 1: index 1 in round 2 reads "2(2/2)". A shoot-off has
    // one shot per player, so its total is 1.
    const int k = IsMine(shooter) ? C::palyer1ShotIndex : C::palyer2ShotIndex;
    const char* n = C::round == C::kShootOff ? "1" : "2";
    return Term("SET") + " " + std::to_string(C::round) + "(" + std::to_string(k + 1) + "/" + n + ")";
}

void DuelBattleHud::ShowTurn(int shooter) {
    const bool first = C::round == 1 && C::turnCount == 0;
    // IsMine also holds for a shooter who is not the one in `turn`. With `turn` 1 and IsMyTurn
    // true, shooter 1 is the local player and 2 the opponent; with IsMyTurn false the two swap.
    const bool theirs = !IsMine(shooter);
    if (theirs) {
        SetPartText(turnTxt_, Term(first ? "Opponent goes first" : "Opponent's turn"));
    } else {
        SetPartText(turnTxt_, Term(first ? "You go first" : "Your turn"));
    }
    if (engine::Text* line = startSetNum_.Get()) {
        line->SetColor(theirs ? txtred_ : txtblue_);
        line->SetText(SetLine(shooter));
    }
    SetShown(start_red_, theirs);
    // The small marker gives way while the banner is up; TurnOver brings it back if the turn is
    // the opponent's.
    SetShown(oppturn_, false);
    SetShown(turnBanner_, true);
    PlayBanner(anim_, "showTurn");
}

void DuelBattleHud::TurnOver() {
    if (engine::Animator* a = anim_.Get()) a->SetBool("showTurn", false);
    SetShown(turnBanner_, false);
    SetShown(oppturn_, !C::IsMyTurn());
    SetShown(set_red_, !C::IsMyTurn());
    // Sent last, so that listeners find the banner gone and the markers already set.
    Bus().RunListener(MessageDefine::Msg_TurnAnimOver);
}

// ---- The shot clock.

void DuelBattleHud::ShowClock(bool on) {
    if (engine::Image* bar = progress_.Get()) {
        bar->GetGameObject()->SetActive(on);
        // The fill is reset on hiding too, so the bar never comes back with the level of an
        // earlier turn.
        bar->SetFillAmount(1);
    }
}

void DuelBattleHud::FollowClock() {
    engine::Image* bar = progress_.Get();
    // A limit of 0 would divide by zero, so the bar then keeps its fill. With 5 left of 20 the
    // fill is 0.25.
    if (!bar || !bar->GetGameObject()->ActiveSelf() || C::limite <= 0) return;
    bar->SetFillAmount(C::counter / C::limite);
}

void DuelBattleHud::WindOver() {
    Bus().RunListener(MessageDefine::Msg_WindAnimOver);
    ShowClock(true);
}

void DuelBattleHud::SoundAlarm(bool on) {
    engine::AudioSource* source = alarm_.Get();
    if (!source) return;
    const SoundManager* sound = SoundManager::Existing();
    // Stopping does not ask about the sound setting, so an alarm already playing ends even if
    // effects were switched off meanwhile.
    if (!on) {
        source->Stop();
    } else if (sound && sound->isEffectOpen()) {
        source->Play();
    }
}

double DuelBattleHud::LevelOneDefend(int arrow) {
    const ArrowLevel* level = GameData::GetInstance().GetArrowLevelPrimery(arrow);
    return level ? level->defend : 0;
}

// ---- Scores and sets.

std::string DuelBattleHud::SetScore() {
    if (C::round == C::kShootOff)
        return Centimetres(C::GetSelfCurrentGrade()) + ":" + Centimetres(C::GetOppCurrentGradeLocal());
    // A total below 0 is shown as 0.
    const int mine = std::max(C::GetRoundTotalScoreSelf(C::round), 0);
    const int theirs = std::max(C::GetRoundTotalScoreOpp(C::round), 0);
    return std::to_string(mine) + ":" + std::to_string(theirs);
}

void DuelBattleHud::ScoreChanged() { SetPartText(setScoreNum, SetScore()); }

void DuelBattleHud::SetChanged() {
    if (C::round == C::kShootOff) {
        SetPartText(setNum, "Shoot off");
        if (engine::Text* score = setScoreNum.Get()) {
            // The placeholder keeps the colon at which ShowSetResult splits the text. The
            // shoot-off's outcome does not depend on it, as SetOutcome reads the shots or the set
            // points there.
            score->SetText("--:--");
            score->SetFontSize(38);
        }
        return;
    }
    SetPartText(setNum, Term("SET") + " " + std::to_string(C::round));
    SetPartText(setScoreNum, "0:0");
}

void DuelBattleHud::InitCup(int set) {
    cups_.InitCup(set, C::GetRoundTotalScoreSelf(set), C::GetRoundTotalScoreOpp(set));
}

void DuelBattleHud::ShowScore(engine::Component& owner) {
    // A member of the window, which owns the pop-up's sequence: `this` outlives it.
    score_.Show(owner, C::CurGrade, [this] {
        // `turnCount` still counts the shots before this one.
        const bool closesSet = C::round == C::kShootOff ? C::turnCount == 1 : C::turnCount == 3;
        // A numbered set has four shots, counted 0 to 3, and a shoot-off two, counted 0 and 1, so
        // 3 and 1 mark the last shot. After any other shot the camera goes straight back.
        closesSet ? ShowSetResult() : CameraGoBack();
    });
}

void DuelBattleHud::CameraGoBack() {
    // The payload tells whose shot it was: 2 when `turn` is the local seat, 1 otherwise.
    Bus().RunListener(MessageDefine::Msg_CameraGoBack, C::turn == RealPVPGameData::my_index ? 2 : 1);
}

std::string DuelBattleHud::SetOutcome(const std::string& score, bool bySetPoints) {
    // All three conditions are needed: before `pvpover` is set, even a mode that goes by set
    // points falls through to the comparison of the two shots.
    if (C::round == C::kShootOff && bySetPoints && C::pvpover) {
        return C::Player1WonSet > C::Player2WonSet   ? "YOU WIN"
               : C::Player1WonSet < C::Player2WonSet ? "OPPONENT WIN"
                                                     : "DRAW";
    }
    if (C::round == C::kShootOff) {
        const std::optional<OneShotData> mine = C::GetSelfCurrentGrade();
        const std::optional<OneShotData> theirs = C::GetOppCurrentGradeLocal();
        const bool myValid = mine && mine->valid;
        const bool theirValid = theirs && theirs->valid;
        // The smaller distance wins, so 0.05 against 0.08 is "YOU WIN". If only one shot is valid
        // it wins at any distance, and two invalid ones draw.
        if (myValid && theirValid) return mine->distance <= theirs->distance ? "YOU WIN" : "OPPONENT WIN";
        if (myValid != theirValid) return myValid ? "YOU WIN" : "OPPONENT WIN";
        return "DRAW";
    }
    // Numbered sets are decided from the text itself: "18:15" gives 18 and 15, so "YOU WIN".
    // Without a colon the whole text is the local score and the opponent has 0.
    const size_t colon = score.find(':');
    const int mine = std::atoi(score.substr(0, colon).c_str());
    const int theirs = colon == std::string::npos ? 0 : std::atoi(score.substr(colon + 1).c_str());
    return mine > theirs ? "YOU WIN" : mine < theirs ? "OPPONENT WIN" : "DRAW";
}

void DuelBattleHud::ShowSetResult() {
    const engine::Text* label = setNum.Get();
    const engine::Text* scoreText = setScoreNum.Get();
    // The label is preferred so that the banner repeats the score the player has just seen; the
    // score is worked out anew only when the label is missing.
    const std::string score = scoreText ? scoreText->GetText() : SetScore();
    const size_t colon = score.find(':');
    SetPartText(setResSetNum_, label ? label->GetText() : std::string());
    SetPartText(setResScoreNumSelf_, score.substr(0, colon));
    SetPartText(setResScoreNumOpp_, colon == std::string::npos ? std::string() : score.substr(colon + 1));
    // `outcome` stays untranslated because it is compared just below; only the displayed text goes
    // through Term. A draw keeps the blue look, as only a loss turns the banner red.
    const std::string outcome = SetOutcome(score, shootOffBySetPoints);
    SetPartText(setResDesc_, Term(outcome.c_str()));
    const bool lost = outcome == "OPPONENT WIN";
    SetShown(round_red_, lost);
    if (engine::Text* t = setResSetNum_.Get()) t->SetColor(lost ? txtred_ : txtblue_);
    SetShown(setResBanner_, true);
    PlayBanner(anim_, "showSetResult");
}

void DuelBattleHud::SetResultOver(engine::Component& owner, std::function<void()> matchOver,
                                  bool overAfterShootOff) {
    if (engine::Animator* a = anim_.Get()) a->SetBool("showSetResult", false);
    SetShown(setResBanner_, false);
    // Read before the camera is sent back: its return leads to the controller's next set.
    const int set = C::round;
    const int mine = C::GetRoundTotalScoreSelf(set);
    const int theirs = C::GetRoundTotalScoreOpp(set);
    CameraGoBack();
    // No cups fly after a shoot-off. Without `overAfterShootOff` the callback is dropped here, and
    // the end of the match has to come from elsewhere.
    if (set == C::kShootOff) {
        if (overAfterShootOff && matchOver) matchOver();
        return;
    }
    // The cups may land after the window is gone. The hud is a member of that window, so finding
    // the owner alive also covers the captured `this`.
    engine::Handle<engine::Component> self(&owner);
    cups_.Fly(owner, set, mine, theirs,
              [this, self, set, sound = DuelCupPanel::Sound(mine, theirs), matchOver = std::move(matchOver)] {
                  if (engine::Component* o = self.Get()) o->StartRoutine(OnCupsLanded(set, sound, matchOver));
              });
}

// The controller closes the set and decides the match in its next-turn step, after the camera's return to
// "Msg_Ready" (or the shoot-off countdown's). That step moves `round` past `set`, so waiting for it here
// keeps the check of `pvpover` behind it whatever the lengths of the camera's return and of the cups. A
// controller told the end by a peer sets `pvpover` without moving on.
engine::Routine DuelBattleHud::OnCupsLanded(int set, std::string sound, std::function<void()> matchOver) {
    Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{sound, false});
    // For set 2 the wait ends when `round` becomes 3 or when `pvpover` is set. `set` is a copy
    // taken before the camera went back, so it still names the finished set.
    auto closed = [set] { return C::round != set || C::pvpover; };
    co_await engine::WaitUntil(closed);
    // If only `round` has moved on, the match continues and the callback is not run.
    if (C::pvpover && matchOver) matchOver();
}

// ---- The shoot-off.

engine::Routine DuelBattleHud::ShootOffCountdown(engine::Component& owner) {
    engine::Image* bg = shootOffBg_.Get();
    if (bg) {
        bg->GetGameObject()->SetActive(true);
        // The panel starts transparent so that the fade runs from 0 to 1 whatever alpha the layout
        // left.
        bg->SetColor(engine::Color::White().WithAlpha(0));
        engine::TweenHandle in =
            engine::UiTweens::Fade(*bg, 1, kCountdownFadeIn).SetEase(engine::Ease::Linear).SetTarget(&owner);
        co_await engine::WaitForTween(in);
    }
    // With the panel present this takes 0.2 + 1 + 1 + 0.3 = 2.5 seconds; "1" has no second of its
    // own and shows only during the fade-out.
    SetPartText(shootOffTime_, "3");
    co_await engine::WaitSeconds{1};
    SetPartText(shootOffTime_, "2");
    co_await engine::WaitSeconds{1};
    SetPartText(shootOffTime_, "1");
    // The handle is read again after each wait, because the image may have been destroyed while
    // the routine slept.
    bg = shootOffBg_.Get();
    if (bg) {
        engine::TweenHandle out =
            engine::UiTweens::Fade(*bg, 0, kCountdownFadeOut).SetEase(engine::Ease::Linear).SetTarget(&owner);
        co_await engine::WaitForTween(out);
    }
    if ((bg = shootOffBg_.Get())) {
        bg->GetGameObject()->SetActive(false);
        bg->SetColor(engine::Color::White().WithAlpha(0));
    }
    // Sent even when the panel is missing, after the two one-second waits alone, so the shoot-off
    // does not hang on the layout.
    Bus().RunListener(MessageDefine::Msg_Ready);
}

}  // namespace game
