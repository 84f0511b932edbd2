#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

struct NetResponse;

// The result of a won career level (window SingleWin), opened once the result is counted and the HUD closed.
// Its entry lands the stars one by one on the shaking panel, then shows Next (not after the last level) and
// Retry (not after three stars); input waits for the landing, so the back key then acts as Menu. A rewarded
// video earns a coin bonus once per showing. With three stars a pending lucky cash record first opens that
// offer, and the chosen action runs when it has closed. Layout parts: "Bg" (the panel), "Bg/star1".."star3",
// "Bg/score", "Bg/menuBtn", "Bg/next", "Bg/retry", "Bg/video" with "Bg/video/videoNum", and "source" (the
// landing sound). Main thread only.
class SingleWinWindow : public FadeInOutWindow {
public:
    static constexpr int kLastLevel = 240;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr const char* kVideoTag = "single_win_video";
    static constexpr int kVideoRewardType = 3;  // "reward/freeCoin" type of this bonus

    SingleWinWindow() : FadeInOutWindow(kFadeSeconds) {}

    std::string willGoto;  // "menu", "retry" or "next" while the lucky cash offer is open
    int addCoin = 0;

    void Awake() override;

    void OnClickMenu();
    void OnClickRetry();
    void OnClickNext();
    void OnClickSingleVideo();
    void OnVideoOver(const funmsg::Payload& data);
    void OnAdRewardClose(const funmsg::Payload& data);
    void OnGetCode(const NetResponse& data);
    void OnGetReward(const NetResponse& data);
    void ReSureVideo();

protected:
    void Listen(bool on) override;
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnBack() override;

private:
    void Init();
    void SetVideoOn(bool on);
    // Shows `star` from scale 3 and brings it to 1 over `seconds`; on arrival the panel shakes for `shake`
    // seconds with the landing sound (none when `shake` is 0).
    engine::TweenHandle Land(engine::GameObject* star, float seconds, float shake);
    void Thump(float seconds);
    // True when the lucky cash offer was opened instead of `action`.
    bool OfferLuckyCash(const char* action);
    void Menu();
    void Retry();
    void Next();
    void RequestReward();
    static void ShowInterstitialIfDue();

    engine::Handle<engine::RectTransform> bg;
    engine::Handle<engine::GameObject> star1;
    engine::Handle<engine::GameObject> star2;
    engine::Handle<engine::GameObject> star3;
    engine::Handle<engine::Text> score;
    engine::Handle<engine::GameObject> next;
    engine::Handle<engine::GameObject> retry;
    engine::Handle<engine::Button> video;
    engine::Handle<engine::Image> videoImage_;
    engine::Handle<engine::Text> videoNum;
    engine::Handle<engine::AudioSource> source_;
    engine::TweenHandle landings_[3];
    engine::TweenHandle shake_;
    bool listening_ = false;
};

}  // namespace game
