#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/DialogWindow.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

struct NetResponse;

// The extra reward for a rewarded video after a won career level or an arena match (window RewardCash): the
// lucky cash the server announced for the match, or (`isRewardCoin`) the coins of the ad-coin tier of the
// player's balance. The opener sets the inputs in the show callback; the set-up runs on the first frame and
// every close destroys the window, so each offer starts afresh. A verification code is fetched before the
// video; an earned video claims once with it (a retry repeats the code), the currency pop-up follows, and
// the window closes when it is over. Whatever happened, "Msg_AdRewardClose" goes out once the window has
// closed, so the opener resumes. This window alone claims the coin video: the arena result window below it
// does not act on its tags. Layout parts: "Bg" (the panel that pops in), "Bg/title", "Bg/cashPanel" with
// "Bg/cashPanel/cashNum", "Bg/coinPanel" with "Bg/coinPanel/coinNum", "Bg/sureBtn", "Bg/closeBtn".
// Main thread only.
class RewardCashWindow : public DialogWindow {
public:
    static constexpr const char* kVideoPlacement = "Rewarded-01";

    // Inputs: the amount (the coin variant replaces it on its first frame), 0 arena or 1 career, the arena
    // entry id (1 for the career), the coin variant and whether it follows a hunting match.
    int CashNum = 0;
    int Mode = 0;
    int Level = 0;
    bool isRewardCoin = false;
    bool isHunting = false;

    RewardCashWindow();
    void Awake() override;
    void Start() override;

    void OnClickVideo();
    void OnClickClose() override;

    // The analytics channel: "single_lucky_video" for the career, else "arena" + Level + "_lucky_video".
    std::string GetStatisticsString() const;
    // The video's placement tag, which "Msg_VideoOver" is matched against.
    std::string VideoTag() const;

protected:
    void OnDidExit() override;

private:
    void Listen(bool on) override;
    void Init();
    void GetVertification();
    void OnGetCode(const NetResponse& response);
    void OnVideoOver(const funmsg::Payload& data);
    void OnAllArrive(const funmsg::Payload& data);
    void ClaimCash();
    void OnGetVideoRes(const NetResponse& response);
    void ClaimCoins();
    void OnSureVideo(const NetResponse& response);
    void Close();

    engine::Handle<engine::Text> title_, cashNum_, coinNum_;
    engine::Handle<engine::GameObject> cashPanel_, coinPanel_, closeBtn_;
    engine::Handle<engine::Button> sureBtn_;
    engine::Handle<engine::Image> sureImage_;
    std::string videoTag_;        // the tag of the video this window showed, empty before
    bool claimed_ = false;        // the earned video's claim went out
    bool awaitingPopup_ = false;  // the currency pop-up of a granted claim is up
    bool listening_ = false;
    bool closing_ = false;
};

}  // namespace game
