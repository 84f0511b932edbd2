/*
 * Decides which spin button the player sees and runs the daily and the video spin through
 * WheelWindow's flow. Init picks the button from `cost`, the ads and the countdown; it runs on
 * entry, from Countdown in Update, after a cancel or a failed video, and after a refresh. A video
 * spin goes from OnClickVideo through the bus to OnVideoOver, which locks the window and asks for
 * the code. `videoing_` and `justSpin_` carry a spin's progress across these calls and decide when
 * Init moves on to the super wheel.
 */
#include "src/rewards/wheels/LuckyWheelWindow.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/TimeManager.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/HeldParts.h"

namespace game {

namespace {

// Input and greying are set apart, so a button can stop taking taps without looking disabled, as
// the video button does once a spin is accepted.
void SetButton(const engine::Handle<engine::GameObject>& object, bool takesInput, bool grey) {
    engine::GameObject* o = object.Get();
    if (!o) return;
    if (auto* button = o->GetComponent<engine::Button>()) button->SetInteractable(takesInput);
    if (auto* image = o->GetComponent<engine::Image>()) image->SetGrey(grey);
}

void AdReport(const char* type) {
    if (HttpNetWork* net = HttpNetWork::GetInstance()) net->SendAdsUpload(type, LuckyWheelWindow::kVideoTag);
}

}  // namespace

void LuckyWheelWindow::Awake() {
    WheelWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    btnVideo_ = TemplateChild(root, "btnVideo");
    btnVideoUnable_ = TemplateChild(root, "btnVideoUnable");
    videoTime_ = Part<engine::Text>(root, "btnVideoUnable/videoTime");
    dailyTitle_ = TemplateChild(root, "dailyTitle");
    videoTitle_ = TemplateChild(root, "videoTitle");
    BindButton("btnVideo", [this] { OnClickVideo(); });
    BindButton("btnVideoUnable", [this] { OnClickVideoUnable(); });
    BindButton("btnSuper", [this] { OnClickVideoUnable(); });
}

void LuckyWheelWindow::RegisterWindowEvent() {
    WheelWindow::RegisterWindowEvent();
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_VideoOver,
                                         funmsg::Bind(this, &LuckyWheelWindow::OnVideoOver));
}

void LuckyWheelWindow::RemoveWindowEvent() {
    WheelWindow::RemoveWindowEvent();
    UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_VideoOver,
                                       funmsg::Bind(this, &LuckyWheelWindow::OnVideoOver));
}

void LuckyWheelWindow::OnDidEnter() {
    WheelWindow::OnDidEnter();
    InitShowcase();
    Init();
}

void LuckyWheelWindow::Update() {
    WheelWindow::Update();
    Countdown();
}

int LuckyWheelWindow::Remaining() const {
    const std::optional<LuckyWheelData>& wheel = DataCache::Instance().wheelData;
    if (!wheel) return 0;
    // Elapsed time is rounded down: 300 with 12.7 gone leaves 288. The result drops below zero
    // once the time has passed, so callers compare it with zero or clamp it.
    return wheel->video_time - static_cast<int>(std::floor(TimeManager::GetLuckyWheelThroughTime()));
}

void LuckyWheelWindow::Countdown() {
    std::optional<LuckyWheelData>& wheel = DataCache::Instance().wheelData;
    if (!wheel || CurState() == UIWindowState::None) return;
    engine::Text* text = videoTime_.Get();
    // The text sits under "btnVideoUnable", so its being active means that the countdown is on
    // screen.
    if (text && text->GetGameObject()->ActiveInHierarchy()) {
        const int remaining = Remaining();
        // During a video and its spin the clock rests at zero instead of calling Init, which would
        // swap the buttons midway.
        if (remaining > 0 || videoing_) {
            text->SetText(GameUtil::ConvertToTimeStrMS(std::max(remaining, 0)));
        } else {
            wheel->video_time = 0;
            Init();
        }
        return;
    }
    engine::Button* spin = SpinButton();
    // Watches for an ad to become available. The spin button's input flag stands for an idle wheel
    // here, even while that button is hidden, since LockForSpin clears it.
    if (!justSpin_ && !videoLight_ && spin && spin->Interactable() && SDKManager::IsRewardADAvailable(kAdUnit))
        Init();
}

void LuckyWheelWindow::Init() {
    const std::optional<LuckyWheelData>& wheel = DataCache::Instance().wheelData;
    if (!wheel) return;
    if (wheel->cost == 0 || !SDKManager::IsAdOpen()) {
        SetShown(btnSpin, true);
        // The input state is carried over, so a redraw during a spin does not unlock the button.
        // With ads off and the daily spin used, the button is grey, yet a tap still leads to the
        // super wheel.
        SetButton(btnSpin, SpinButton() && SpinButton()->Interactable(), wheel->cost != 0);
        SetShown(btnVideo_, false);
        SetShown(btnVideoUnable_, false);
        SetShown(dailyTitle_, true);
        SetShown(videoTitle_, false);
        videoLight_ = false;
        return;
    }
    SetShown(dailyTitle_, false);
    SetShown(videoTitle_, true);
    if (Remaining() > 0) {
        SetShown(btnVideo_, false);
        SetShown(btnVideoUnable_, true);
        videoLight_ = false;
        // OnPrizeOver clears `videoing_` before the refresh is asked for, so after a video spin
        // the switch waits until the prize has been shown.
        if (justSpin_ && !videoing_) {
            justSpin_ = false;
            SwitchToOther();
        }
        return;
    }
    SetShown(btnSpin, false);
    SetShown(btnVideoUnable_, false);
    SetShown(btnVideo_, true);
    if (SDKManager::IsRewardADAvailable(kAdUnit)) {
        SetButton(btnVideo_, true, false);
        videoLight_ = true;
        AdReport("VideoButtonShow");
        return;
    }
    SetButton(btnVideo_, false, true);
    videoLight_ = false;
    // No ad is ready after a spin, so the player moves on; clearing `justSpin_` first keeps this
    // to one switch per spin.
    if (justSpin_) {
        justSpin_ = false;
        SwitchToOther();
    }
}

// ---- The daily spin and the video spin.

void LuckyWheelWindow::OnClickSpin() {
    const std::optional<LuckyWheelData>& wheel = DataCache::Instance().wheelData;
    if (!wheel) return;
    if (wheel->cost == kUsedCost) {
        SwitchToOther();
        return;
    }
    DesignEvent("daily_wheel");
    videoWheel_ = false;
    LockForSpin();
    RequestCode();
}

void LuckyWheelWindow::OnClickVideo() {
    // The ad may have gone since the button was lit; Init then redraws the button to match.
    if (!SDKManager::IsRewardADAvailable(kAdUnit)) {
        Init();
        return;
    }
    // These are set before the video starts, because OnVideoOver ignores an end message while
    // `videoPos` names another placement.
    SDKManager::videoPos = kVideoTag;
    videoWheel_ = true;
    videoing_ = true;
    SDKManager::ShowRewardVideo(kAdUnit);
    DesignEvent(kVideoTag);
    AdReport("VideoButtonClick");
}

void LuckyWheelWindow::OnVideoOver(const funmsg::Payload& data) {
    const bool* earned = PayloadAs<bool>(data);
    if (!earned || SDKManager::videoPos != kVideoTag) return;
    if (!*earned) {
        videoing_ = false;
        Unlock();
        Init();
        return;
    }
    engine::Log::Info("Wheel: 隐藏按钮");
    LockForSpin();
    LogCloseButton();
    Invoke("logCloseButton", 0, [this] { LogCloseButton(); });
    videoWheel_ = true;
    RequestCode();
    AdReport("VideoReward");
}

void LuckyWheelWindow::LogCloseButton() {
    engine::GameObject* close = btnClose.Get();
    engine::Log::Info(std::string("Wheel: 按钮状态：") + (close && close->ActiveSelf() ? "True" : "False"));
}

void LuckyWheelWindow::OnClickVideoUnable() { SwitchToOther(); }

// A daily spin starts over (the wheel state is checked again); a video spin only asks for a new code.
void LuckyWheelWindow::RetryCode() {
    if (videoWheel_) {
        RequestCode();
    } else {
        OnClickSpin();
    }
}

void LuckyWheelWindow::BeforeSpinSent() {
    // Runs from OnGetCode and not from SendSpin, so resending a failed spin does not count the
    // event twice.
    if (videoWheel_) DesignEvent("free_wheel");
}

void LuckyWheelWindow::OnSpinAccepted() {
    justSpin_ = true;
    // Marks the free spin as used before the server's refresh arrives, so a further tap on the
    // spin button leads to the super wheel.
    if (std::optional<LuckyWheelData>& wheel = DataCache::Instance().wheelData) wheel->cost = kUsedCost;
    SetButton(btnVideo_, false, false);
}

void LuckyWheelWindow::OnSpinInfoApplied() {
    Init();
    InitShowcase();
}

}  // namespace game
