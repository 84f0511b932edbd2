#pragma once

#include <functional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/duel/battle/hud/DuelCupPanel.h"
#include "src/duel/battle/hud/DuelScorePopup.h"

namespace game {

// What the battle windows of every duel mode show alike, bound to the window's layout: the players' and the
// set bars sliding in, the turn banner, the set label and score, the shot clock bar, the score pop-up, the
// set-result banner with the flying cups, and the shoot-off countdown. It answers the turn cycle's
// "Msg_TurnAnimOver", "Msg_CameraGoBack" and (after the countdown) "Msg_Ready". The banner clips of the
// window's Animator ("showTurn", "showSetResult") end with events whose handlers call TurnOver and
// SetResultOver. Routines and tweens belong to the window component passed in; the hud is a member of that
// window, so it outlives them. Layout parts under the window: "selfBg", "oppBg" with "oppturn", "setBg" with
// "setNum", "setScoreNum" and "set_red", "progress", "turnBanner" with "turnTxt", "startSetNum" and
// "start_red", "setResBanner" with "setResSetNum", "setResDesc", "setResScoreNumSelf", "setResScoreNumOpp"
// and "round_red", "shootOffBg" with "shootOffTime", and those of DuelScorePopup and DuelCupPanel. Main
// thread only.
class DuelBattleHud {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kCountdownFadeIn = 0.2f;
    static constexpr float kCountdownFadeOut = 0.3f;

    // The banner colours of the player and of the opponent: the window's own fields, read at each use.
    DuelBattleHud(const engine::Color& blue, const engine::Color& red) : txtblue_(blue), txtred_(red) {}

    void Bind(engine::GameObject& window);
    // The look of a new match: "SET:1", "0:0", the opponent's markers by `turn`, no clock, no banners.
    void Init();

    // The entry: the bars are moved out (half the screen sideways, the set bar up by 1.5 of its height)
    // before the window fades in, then slid back; the answer is the set bar's slide (none without it).
    void MoveBarsOut(engine::GameObject& window);
    engine::TweenHandle SlideBarsIn(engine::Component& owner);

    // `shooter` (a value of `turn`) is the local player: the seat `turn` holds when it is his turn.
    static bool IsMine(int shooter);
    // The banner's set line of the shooter about to shoot, e.g. "SET 2(1/2)" (the term translated).
    static std::string SetLine(int shooter);
    // The current set's score text: "{mine}:{theirs}" in sets 1 to 3, distances in the shoot-off.
    static std::string SetScore();
    // "YOU WIN", "OPPONENT WIN" or "DRAW" (untranslated terms) for the set that has just ended. With
    // `bySetPoints` a shoot-off of a match already decided (`pvpover`) follows the set points instead, so a
    // shoot-off scored level by a deciding peer reads "DRAW" rather than the local tie rule's "YOU WIN".
    static std::string SetOutcome(const std::string& score, bool bySetPoints = false);
    // Modes whose end is decided elsewhere: the shoot-off's result reads from the set points once over.
    bool shootOffBySetPoints = false;

    void ShowTurn(int shooter);
    // The turn banner's clip has ended: the markers follow `turn` and "Msg_TurnAnimOver" is sent.
    void TurnOver();

    void ShowClock(bool on);  // shown at full, or hidden
    void FollowClock();       // each frame: the bar's fill is what is left of the shot clock
    // The wind is shown: "Msg_WindAnimOver" is sent and the clock bar comes up full.
    void WindOver();
    // The low-time alarm of the window's AudioSource: on (while sound effects are on) or off.
    void SoundAlarm(bool on);
    // The wind reduction (percent) of the level-1 record of arrow category `arrow`; 0 when unknown.
    static double LevelOneDefend(int arrow);

    void ScoreChanged();
    void SetChanged();
    // The trophy slots of set `set` (1 to 3) show what its totals earned.
    void InitCup(int set);
    // The score pop-up of the shot that has landed; then the set result when it closed the set, else the
    // camera goes back.
    void ShowScore(engine::Component& owner);
    // The set-result banner's clip has ended: the camera goes back and, after sets 1 to 3, the cups fly.
    // `matchOver` runs once the match is decided: after the cups of a set that ended it (once the controller
    // has closed that set or declared the match over), and right away after the shoot-off when
    // `overAfterShootOff` is set (modes whose controller does not announce the end itself).
    void SetResultOver(engine::Component& owner, std::function<void()> matchOver, bool overAfterShootOff);
    // The 3-2-1 panel; ends with "Msg_Ready".
    engine::Routine ShootOffCountdown(engine::Component& owner);

    engine::Handle<engine::Text> setNum, setScoreNum;

private:
    void ShowSetResult();
    void CameraGoBack();
    engine::Routine OnCupsLanded(int set, std::string sound, std::function<void()> matchOver);

    const engine::Color& txtblue_;
    const engine::Color& txtred_;
    engine::Handle<engine::Animator> anim_;
    engine::Handle<engine::AudioSource> alarm_;
    engine::Handle<engine::RectTransform> selfBg_, oppBg_, setBg_;
    engine::Handle<engine::Image> shootOffBg_, progress_;
    engine::Handle<engine::Text> shootOffTime_;
    engine::Handle<engine::GameObject> oppturn_, set_red_, start_red_, round_red_;
    engine::Handle<engine::GameObject> turnBanner_, setResBanner_;  // shown while their clips play
    engine::Handle<engine::Text> turnTxt_, startSetNum_;
    engine::Handle<engine::Text> setResSetNum_, setResDesc_, setResScoreNumSelf_, setResScoreNumOpp_;
    DuelScorePopup score_;
    DuelCupPanel cups_;
};

}  // namespace game
