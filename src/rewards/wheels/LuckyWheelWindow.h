#pragma once

#include "engine/EngineFwd.h"
#include "src/rewards/wheels/WheelWindow.h"

namespace game {

// The lucky wheel (window LuckyWheel): one free spin a day ("spin" type 1), then a spin for a rewarded video
// ("free_wheel_video", type 0) once the server's countdown `video_time` has run out. The buttons follow
// `cost`, the ad channel, the countdown and the video (Init); after a spin, a refreshed state that offers no
// video spin at once moves the player to the super wheel. The switch button and the unavailable-video button
// lead to the super wheel. Extra layout parts: "btnVideo", "btnVideoUnable" with "btnVideoUnable/videoTime",
// "dailyTitle", "videoTitle". Main thread.
class LuckyWheelWindow : public WheelWindow {
public:
    static constexpr const char* kVideoTag = "free_wheel_video";
    static constexpr const char* kAdUnit = "Rewarded-01";
    static constexpr int kUsedCost = 100;

    void Awake() override;
    void Update() override;

    void OnClickSpin() override;
    void OnClickVideo();
    void OnClickVideoUnable();
    // Draws the buttons from the wheel state; may switch to the super wheel after a spin.
    void Init();

    bool videoWheel() const { return videoWheel_; }
    bool justSpin() const { return justSpin_; }
    bool videoing() const { return videoing_; }
    bool videoLight() const { return videoLight_; }

protected:
    const std::vector<RewardData>& CellList(const LuckyWheelData& wheel) const override { return wheel.lists; }
    const std::vector<RewardData>& ShowcaseList(const LuckyWheelData& wheel) const override {
        return wheel.special_list;
    }
    const char* BgName() const override { return "wheel"; }
    UIWindowName OtherWheel() const override { return UIWindowName::SuperWheel; }
    int SpinType() const override { return videoWheel_ ? 0 : 1; }
    int ResourceId(const LuckyWheelData& wheel) const override { return wheel.resource_id; }
    void RetryCode() override;
    void BeforeSpinSent() override;
    void OnSpinAccepted() override;
    void OnSpinInfoApplied() override;
    void OnCancelled() override { Init(); }
    void OnPrizeOver() override { videoing_ = false; }
    int SpinInfoResends() const override { return 2; }
    bool SpinInfoOfflineLogsIn() const override { return true; }
    bool CloseAnimated() const override { return true; }

    void RegisterWindowEvent() override;
    void RemoveWindowEvent() override;
    void OnDidEnter() override;

private:
    void OnVideoOver(const funmsg::Payload& data);
    void Countdown();
    int Remaining() const;
    void LogCloseButton();

    engine::Handle<engine::GameObject> btnVideo_;
    engine::Handle<engine::GameObject> btnVideoUnable_;
    engine::Handle<engine::Text> videoTime_;
    engine::Handle<engine::GameObject> dailyTitle_;
    engine::Handle<engine::GameObject> videoTitle_;
    bool videoWheel_ = false;  // the spin under way is a video spin
    bool justSpin_ = false;    // a spin was made here and not yet followed by the switch
    bool videoing_ = false;    // from the video button until the prize is over or the video fails
    bool videoLight_ = false;  // the video button is lit
};

}  // namespace game
