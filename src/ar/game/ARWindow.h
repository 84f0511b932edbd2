#pragma once

#include <array>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/anim/SequenceHandle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/ar/game/ArCrosshair.h"
#include "src/platform/ar/ArSessionService.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

// The screen of the single-player AR game (window AR): the floor guide until the session reports a plane,
// the start button, the 60-second clock (ARGameConfig.TimeRemain, game time), the score with a flying badge
// per pop, the crosshair over the sight while aiming, and the result with replay. Time up sends
// "Msg_GameOver" to the controller. Layout parts: "readyPanel" with "guideObj/guidePhone", "btnStart",
// "gamePanel" with "timeTxt", "scoreTxt" and "scoreImg", "resultPanel" with "resultScoreTxt", "btnReplay"
// and "btnBack", "btnClose", "tipsFrame/tips", "zhunxing" (a SkeletalAnimation2D). Main thread only.
class ARWindow : public FadeInOutWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kTipSeconds = 1;
    static constexpr float kLateAimSeconds = 0.2f;
    static constexpr float kGuideReach = 190;
    static constexpr float kBadgeStartY = 4;
    static constexpr float kBadgeTopY = 260;
    static constexpr float kBadgeRiseSeconds = 0.5f;
    static constexpr float kBadgeFadeAt = 0.4f;
    static constexpr float kBadgeFadeSeconds = 0.6f;
    static constexpr float kCrosshairScale = ArCrosshair::kScale;

    ARWindow() : FadeInOutWindow(kFadeSeconds) {}
    static inline const engine::Vector2 kOffScreen = ArCrosshair::kOffScreen;
    static inline const std::array<std::string, 3> scoreSps{"ar/score_1", "ar/score_2", "ar/score_3"};

    bool isPlaying = false;
    bool startCounting = false;
    int timeShow = 60;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnClickPlay();
    void OnClickRePlay();
    void OnClickClose();
    void OnClickBack() { OnClickClose(); }

    void OnAimPos(const funmsg::Payload& data);
    void OnDisableAim(const funmsg::Payload& data);
    void ShowScore(const funmsg::Payload& data);
    void AddAnchor(const ArPose& pose);

protected:
    void RegisterWindowEvent() override;
    void RemoveWindowEvent() override;
    void OnEnter() override;
    void OnExit() override;
    void OnBack() override;

private:
    void Listen(bool on) override;
    void GameOver();
    void StartGuide();
    void ShowTip(const char* term);
    void SetCrosshair(engine::Vector2 position);
    void Exit();
    engine::Routine HideTipLater();
    engine::Routine HideCrosshairLater();

    engine::Handle<engine::GameObject> readyPanel, gamePanel, resultPanel, btnClose, btnStart, tipsFrame,
        guideObj;
    engine::Handle<engine::RectTransform> guidePhone, zhunxing, scoreRect;
    engine::Handle<engine::Text> tips, timeTxt, scoreTxt, resultScoreTxt;
    engine::Handle<engine::Image> scoreImg;
    engine::Handle<engine::SkeletalAnimation2D> zhunxingAnim;
    engine::SequenceHandle moveSeq;
    engine::SequenceHandle scoreSeq;
    bool planeSeen_ = false;
    int anchorSubscription_ = 0;
};

}  // namespace game
