#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

// The last screen of a recorded challenge (window ChallengeOver), opened over Bg once the result is up and
// the scene has gone. It shows both players' set points with an entry of 1.6 s (no input before its end),
// marks the winner or a draw, and offers "back" to the home screen (the record just played is dropped) and
// "share", which uploads the player's own play of this challenge as a new challenge and hands its link to the
// share sheet; each share is a new record and a new link. Challenge links are allowed again from its first
// frame. Layout parts: "selfBg" and "oppBg" (panels), "scoreBg" with "selfScore" and "oppScore", "selfWin"
// and "oppWin" (marks with an Animator state "win_scale_anim"), "draw", "bubble" and "scoreBg" and "back"
// with their canvas groups, and the buttons "back/backBtn" and "back/shareBtn". Main thread only.
class ChallengeOverWindow : public FadeInOutWindow {
public:
    static constexpr float kPanelX = 248;
    static constexpr float kPanelSeconds = 0.8f;
    static constexpr float kDrop = 500;
    static constexpr float kScoreDelay = 0.7f;
    static constexpr float kScoreY = -312;
    static constexpr float kScoreSeconds = 0.6f;
    static constexpr float kWinDelay = 0.5f;
    static constexpr float kBackY = 147;
    static constexpr float kBackSeconds = 0.4f;
    static constexpr float kEndDelay = 0.4f;
    static constexpr float kDrawSeconds = 0.3f;
    static constexpr float kBubbleDelay = 0.66f;
    static constexpr float kBubbleSeconds = 0.3f;
    static constexpr float kExitSeconds = 0.3f;

    ChallengeOverWindow() : FadeInOutWindow(kExitSeconds) {}

    void Awake() override;
    void Start() override;

    void Init();
    void OnClickBack();
    void OnClickShare();
    void DOwinAnim();
    void DoBubbleAnim();

protected:
    engine::Routine EnterAnimatoion() override;
    void OnBack() override;

private:
    void UploadShareResult();
    void OfferRetry(const std::string& error);
    engine::Routine BubbleAfter(float seconds);

    engine::Handle<engine::RectTransform> selfBg, oppBg, draw, bubble, scoreBg, back;
    engine::Handle<engine::Text> selfScore, oppScore;
    engine::Handle<engine::GameObject> selfWin, oppWin;
};

}  // namespace game
