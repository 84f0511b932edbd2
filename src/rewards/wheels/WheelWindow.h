#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/data/cache/LuckyWheelData.h"
#include "src/data/replies/NetResponse.h"
#include "src/rewards/gifts/RewardAnimChain.h"
#include "src/rewards/wheels/LuckyWheelResultData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/FadeInOutWindow.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/Lobby.h"
#include "src/shop/OwnProfileOpener.h"

namespace game {

class WheelCell;
class WheelItemCell;

// What the lucky wheel and the super wheel share: ten cells on a turning wheel with a tick per cell border,
// the spin (a verification code, "spin", nine turns onto the winning cell, the prize pop-up, "spin/info"),
// the failure dialogs, the shop jump and the way back to the home screen, which closed when the wheel opened.
//
// Motion is per frame: idle the wheel turns `kSpeed` degrees a frame, and a tick sounds after the first 18
// degrees, then every 36, at most one a frame and none while a rewarded video is on screen. A spin runs in
// seconds of game time. During a spin the close and switch buttons hide, input is off, deep-link challenges
// are held and the top bar (Lobby::canTouch) is shut, until the prize shows or the player cancels.
//
// Layout parts: "Circle" with "Circle/root" (the cells' parent), "showCells" (its children are the showcase
// items, WheelItemCell), "btnSpin", "btnSuper", "btnClose", "btnHead"; each cell is made from kCellTemplate.
// The wheel reads DataCache::wheelData, which the opener fetched. Main thread.
class WheelWindow : public FadeInOutWindow {
public:
    static constexpr const char* kCellTemplate = "prefab/ui/wheel/WheelCell";
    static constexpr const char* kTickSound = "slots_roll";
    static constexpr const char* kStopSound = "slots_stop";
    static constexpr int kCells = 10;
    static constexpr float kCellDegrees = 36;
    static constexpr float kFirstTick = 18;
    static constexpr float kNineTurns = 3240;
    static constexpr float kSpinDegreesPerSecond = 460;
    static constexpr float kStopSeconds = 1;
    static constexpr float kFadeSeconds = 0.3f;

    WheelWindow() : FadeInOutWindow(kFadeSeconds) {}

    float r = 260;        // cell radius, canvas units
    float speed = -0.3f;  // degrees a frame while idle

    void Awake() override;
    void Start() override;
    void Update() override;

    virtual void OnClickSpin() = 0;
    void OnClickClose();
    void OnClickHead();
    void OnClickCancel();
    void OnClickRetry();

    // Read by tests and the layout's observers.
    float curAngle() const { return curAngle_; }
    float offset() const { return offset_; }
    bool beginRotate() const { return beginRotate_; }
    bool spinning() const { return spinning_; }
    int tryTime() const { return tryTime_; }
    const LuckyWheelResultData& result() const { return result_; }
    std::vector<WheelCell*> Cells() const;
    std::vector<WheelItemCell*> ShowCells() const;
    // The angle the spin to cell `index` ends at, and how long it takes.
    static float SpinTarget(int index) { return index * kCellDegrees - kNineTurns; }
    static float SpinSeconds(int index) { return SpinTarget(index) / -kSpinDegreesPerSecond; }
    // Both angles brought into (-360, 0], as a spin starts.
    static float Normalised(float angle);
    void SetAngleForTest(float angle) { curAngle_ = oldAngle_ = angle; }

protected:
    // The wheel's own parts of the shared state.
    virtual const std::vector<RewardData>& CellList(const LuckyWheelData& wheel) const = 0;
    virtual const std::vector<RewardData>& ShowcaseList(const LuckyWheelData& wheel) const = 0;
    virtual const char* BgName() const = 0;
    virtual UIWindowName OtherWheel() const = 0;
    virtual int SpinType() const = 0;
    virtual int ResourceId(const LuckyWheelData& wheel) const = 0;
    // A verification code failed and the player asked to try again.
    virtual void RetryCode() = 0;
    // Just before "spin" goes out with a fresh code.
    virtual void BeforeSpinSent() {}
    // "spin" answered "200" with a readable result, before the animation starts.
    virtual void OnSpinAccepted() = 0;
    // After the animation started, before the prize is applied.
    virtual void AfterSpinStarted() {}
    // A "spin/info" reply replaced the state and the cells were redrawn.
    virtual void OnSpinInfoApplied() = 0;
    virtual void OnCancelled() {}
    virtual void OnPrizeOver() {}
    // Silent resends of a failed "spin/info" while connected, and whether an offline failure asks to log in.
    virtual int SpinInfoResends() const = 0;
    virtual bool SpinInfoOfflineLogsIn() const = 0;
    virtual bool CloseAnimated() const = 0;

    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnResume() override;
    void OnExit() override;
    void OnDidExit() override;
    void OnBack() override;

    // The shared steps of a spin. Lock: challenges held, the close and switch buttons hidden, input and the
    // spin button off, the wheel still, the top bar shut; Unlock undoes all but the challenges.
    void LockForSpin();
    void Unlock();
    void RequestCode();
    void SendSpin();
    void ShowButtons(bool on);
    void SetSpinButton(bool takesInput);
    engine::Button* SpinButton() const;
    void InitShowcase();
    // Closes this wheel (no exit animation, destroyed) and opens the other one.
    void SwitchToOther();
    static void DesignEvent(const std::string& name);

    std::shared_ptr<engine::AudioClip> clip;
    bool gotoShop = false;
    engine::Handle<engine::GameObject> btnClose;
    engine::Handle<engine::GameObject> btnSuper;
    engine::Handle<engine::GameObject> btnSpin;

private:
    void Listen(bool on) override;
    void CreateCells();
    void Turn();
    void SetAngle(float angle);
    void Tick();
    engine::Routine BeginSpin();
    void ApplyPrize();
    void GetReward();
    void RequestSpinInfo();
    void OnGetCode(const NetResponse& data);
    void OnGetSpinResult(const NetResponse& data);
    void OnGetSpinInfo(const NetResponse& data);
    void OnSpinInfoCancel();
    void OnRewardAnimOver(const funmsg::Payload&);
    void OnHomeCloseWheel(const funmsg::Payload&);
    void OnShowShop(const funmsg::Payload& payload);
    void CloseTo(HomePageEnum page, bool anim);

    engine::Handle<engine::GameObject> circle_;
    engine::Handle<engine::GameObject> root_;
    engine::Handle<engine::GameObject> showCells_;
    std::vector<engine::Handle<WheelCell>> cells_;
    float curAngle_ = 0;
    float oldAngle_ = 0;
    float offset_ = 0;
    bool first_ = true;
    bool beginRotate_ = false;
    bool spinning_ = false;  // from the spin's first request until the prize shows or the player cancels
    bool closing_ = false;   // one way out per showing
    int tryTime_ = 0;
    LuckyWheelResultData result_;
    RewardAnimChain prize_;
    engine::TweenHandle spinTween_;
    OwnProfileOpener profile_{*this};
};

}  // namespace game
