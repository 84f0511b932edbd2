#pragma once

#include <array>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/career/ScoreDisplay.h"
#include "src/career/TaskRows.h"
#include "src/career/WindDisplay.h"
#include "src/duel/battle/hud/AimMarker.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

// The battle window of a career level (window SingleGame): arrows left, points against the first task,
// the tasks with their stars, the equipped arrow, the wind before each shot, the aim marker while drawing and
// the score of each shot, whose end hands the camera back ("Msg_CameraGoBack") and so paces the shot loop.
// It offers the aim aid and a pause dialog whose "Leave Game" returns to the career map. It listens on the
// bus from RegisterWindowEvent to RemoveWindowEvent and takes touches only between the end of its fade-in
// and its exit (and not while paused). Layout parts: "top" (the task area, pressed for the details) with
// "arrowNum", "bullNum", "stars/star1".."star3", "myEquipArrow1" and "myEquipFrame/myEquipArrow";
// "detailBg" with "task1".."task3" and "task1Num".."task3Num"; "aim" with "aimCanbuy" and "aimInuse";
// "pause"; "zhunxing" (the marker, with its 2D skeleton); the wind box and score pop-up of WindDisplay and
// ScoreDisplay. The layout also names `frameSprites`. Main thread only.
class SingleGameWindow : public FadeInOutWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;

    SingleGameWindow() : FadeInOutWindow(kFadeSeconds) {}

    // Frames of the equipped arrow by quality, `Normal` first.
    std::array<std::string, 4> frameSprites;

    void Awake() override;

    void Init();
    void Quit();

    void OnClickPause();
    void OnClickAim();
    void OnPressDownTop();
    void OnPressUpTop();

protected:
    void OnEnter() override;
    void OnDidEnter() override;
    void OnBack() override;

private:
    void Listen(bool on) override;
    void ShowWindAnim(const funmsg::Payload&);
    void ShowScoreAnim(const funmsg::Payload&);
    void OnArrowChange(const funmsg::Payload&);
    void OnBullChange(const funmsg::Payload&);
    void OnTaskComplete(const funmsg::Payload& data);
    void OnEnablePause(const funmsg::Payload& data);
    void OnChangeAim(const funmsg::Payload&);
    void OnAimPos(const funmsg::Payload&);
    void OnDisableAim(const funmsg::Payload&);
    void OnEnableAimItem(const funmsg::Payload&);
    void SetAimInteractable(bool on);
    void ShowBullNum();
    void ShowEquippedArrow();

    engine::Handle<engine::Text> arrowNum;
    engine::Handle<engine::Text> bullNum;
    engine::Handle<engine::Button> aim;
    engine::Handle<engine::GameObject> aimCanbuy;
    engine::Handle<engine::GameObject> aimInuse;
    engine::Handle<engine::GameObject> pause;
    std::array<engine::Handle<engine::GameObject>, 3> stars;
    AimMarker marker_;
    engine::Handle<engine::GameObject> detailBg;
    TaskRows tasks_;
    engine::Handle<engine::Image> myEquipFrame;
    engine::Handle<engine::Image> myEquipArrow;
    engine::Handle<engine::Image> myEquipArrow1;
    WindDisplay wind_;
    ScoreDisplay score_;
    bool listening_ = false;
};

}  // namespace game
