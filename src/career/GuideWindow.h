#pragma once

#include <array>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/career/ScoreDisplay.h"
#include "src/career/WindDisplay.h"
#include "src/duel/battle/hud/AimMarker.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

// The battle window of the tutorial (window Guide): five steps with their panels and a hand gesture, the
// aim marker, the wind box (which waits for a tap) and the score of each shot in the career HUD's reduced
// form, each step reported to the first-play funnel. Every way out (the end dialog, "Leave Game", the back
// key) stores that the tutorial is complete and opens the lobby's home screen. Layout parts: "welcome",
// "step1".."step5", "gesture" holding "handAnim" (an Animator with the state "hold" and the bools "hold"
// and "release"), "tapArea" (an EventTrigger), "pause", "tryAgain", and the marker, wind box and score
// pop-up of AimMarker, WindDisplay and ScoreDisplay. Main thread only.
class GuideWindow : public FadeInOutWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kEnterHoldSeconds = 1.5f;
    static constexpr int kSteps = 5;
    static constexpr engine::Vector2 kWindCorner{107, -430};
    static constexpr float kWindArrowY = -17;

    GuideWindow() : FadeInOutWindow(kFadeSeconds) {}

    // The current step: 1 to 5 through one lesson, 0 before it and after a restart; outlives the window.
    static int step;

    void Awake() override;
    void Start() override;

    void Step1(const funmsg::Payload& = {});
    void Step2();
    void Step3();
    void Step4(const funmsg::Payload& = {});
    void Step5();
    void HideStep(const funmsg::Payload& = {});

    void OnTapDown();
    void OnClickPause();
    void OnClickTryAgain();
    void OnClickGotoMatch();
    void Quit();

    static void Reset() { step = 0; }

protected:
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnBack() override;

private:
    enum class Gesture { None, Hold, Release };
    void ShowStep(int number, int funnel, Gesture gesture);
    void Listen(bool on) override;
    void ShowScoreAnim(const funmsg::Payload&);
    void OnAimPos(const funmsg::Payload&);
    void OnDisableAim(const funmsg::Payload&);
    void ShowGuideOver(const funmsg::Payload&);
    void ShowWindAnim(const funmsg::Payload&);
    void SetGestureShown(bool on);

    engine::Handle<engine::GameObject> welcome;
    std::array<engine::Handle<engine::GameObject>, kSteps> steps_;
    engine::Handle<engine::Animator> handAnim;
    engine::Handle<engine::GameObject> tapArea_;
    AimMarker marker_;
    WindDisplay wind_;
    ScoreDisplay score_;
    bool windWaiting_ = false;  // the wind box is up and waits for the tap
    bool listening_ = false;
};

}  // namespace game
