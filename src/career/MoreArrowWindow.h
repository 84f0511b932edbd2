#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

struct NetResponse;

// The offer of two more arrows when a career level has run out of them, for 30 cash or a rewarded video.
// Taking it closes the window and play goes on: at once for the cash, after a finished video for the video
// (a skipped or failed one leaves the offer open); declining it closes it and opens the level's result window,
// reporting the level once. The two sides (about to lose, won with fewer than three stars) differ only in
// their Side row. The close button appears GameData::closeShowTime after the instance's first frame and at
// once when the instance comes back from the cache. Layout parts: "Bg", "Bg/continueBtn", "Bg/videoBtn",
// "Bg/videoEff", "Bg/closeBtn". Main thread only.
class MoreArrowWindow : public FadeInOutWindow {
public:
    static constexpr int kPrice = 30;  // cash
    static constexpr int kArrows = 2;
    static constexpr int kCashType = 1;
    static constexpr float kFadeSeconds = 0.3f;

    struct Side {
        UIWindowName window;
        bool lose;               // "fail" on entering, no video without ads, SingleLose when declined
        const char* adChannel;   // of the video's reports and design event
        const char* videoTag;    // SDKManager::videoPos while the offer's video plays
    };

    explicit MoreArrowWindow(Side side) : FadeInOutWindow(kFadeSeconds), side_(side) {}

    bool willContinue = false;  // the player took the arrows

    void Awake() override;
    void Start() override;

    void OnClickContinue();
    void OnClickVideo();
    void OnClickGiveup();
    void OnGetRes(const NetResponse& data);
    void OnVideoOver(const funmsg::Payload& data);

protected:
    void Listen(bool on) override;
    void OnEnter() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    engine::Routine ShowCloseLater();
    void ShowClose();
    void Decline();
    // The video button live and highlighted exactly while a video is ready; answers whether one is.
    bool DrawVideoButton();
    void OnVideoStateChange(const funmsg::Payload&);

    Side side_;
    bool entered_ = false;  // an earlier showing of this instance
    engine::Handle<engine::Button> videoBtn;
    engine::Handle<engine::Image> videoImage_;
    engine::Handle<engine::GameObject> videoEff;
    engine::Handle<engine::GameObject> closeBtn;
};

}  // namespace game
