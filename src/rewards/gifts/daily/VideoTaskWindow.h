#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/cache/BonusData.h"
#include "src/rewards/gifts/offers/GiftBoxViews.h"
#include "src/shell/dialogs/DialogWindow.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

struct NetResponse;

// The daily video box (window VideoTask): its contents, the ladder bonus and the day's progress toward the
// ads target; at the target the open button claims it ("reward/videoBox/receive", no verification code) and
// the reward is revealed by the box opening window. Draws once per entry. Layout parts: "Bg" with the three
// looks (GiftBoxViews), each with "coinNumN" and "cashNumN"; "Bg/OpenObj", "Bg/ProgressObj" (with
// "VideoBoxProgressTxt", "VideoBoxProgress"), "Bg/GotObj", "Bg/VideoBoxImg", "Bg/closeBtn". Main thread.
class VideoTaskWindow : public DialogWindow {
public:
    static constexpr float kHeight = 1058;

    VideoTaskWindow();

    BonusData bonusData;
    int level = 1;

    void Awake() override;
    void OnClickOpen();
    void OnClickClose() override;

protected:
    void OnEnter() override;

private:
    void Draw();
    void OnOpen(const NetResponse& response);

    GiftBoxViews views_;
    engine::Handle<engine::Text> coinNums_[3], cashNums_[3];
    engine::Handle<engine::GameObject> openObj_, progressObj_, gotObj_;
    engine::Handle<engine::Text> progressTxt_;
    engine::Handle<engine::Image> progress_, boxImg_;
};

}  // namespace game
