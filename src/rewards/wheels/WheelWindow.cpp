/*
 * Takes a spin from the tap to the refreshed state for both wheels, with subclasses supplying the
 * lists, the spin type and the hooks. LockForSpin shuts the window, RequestCode leads through
 * OnGetCode to SendSpin, and OnGetSpinResult stores the result, starts BeginSpin and books the
 * prize. After the wheel stops, GetReward shows the prize, and the end of the pop-up asks for
 * spin/info, whose answer redraws the cells and frees the spin button. Update turns the wheel and
 * ticks from `curAngle_` and `offset_`, which idle motion and the spin tween both feed.
 */
#include "src/rewards/wheels/WheelWindow.h"

#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/VertificationCondom.h"
#include "src/platform/analytics/AnalyticsSink.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/wheels/WheelCell.h"
#include "src/rewards/wheels/WheelItemCell.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/store/CoinShopWindow.h"

namespace game {

namespace {

// Float sums of -0.3 a frame land a hair short of a border; this keeps the tick on the frame that reaches it.
constexpr float kTickSlack = 1e-3f;
constexpr const char* kLoginPrompt = "Check your network and login!";

void ReLogin() { UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ReLogin); }

}  // namespace

// Brings an angle into the range above -360 up to 0 by whole turns, so the picture does not
// change: -750 gives -750 + 720 = -30, and 90 gives -270.
float WheelWindow::Normalised(float angle) { return angle - std::ceil(angle / 360.0f) * 360.0f; }

void WheelWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    circle_ = TemplateChild(root, "Circle");
    root_ = TemplateChild(root, "Circle/root");
    showCells_ = TemplateChild(root, "showCells");
    btnClose = TemplateChild(root, "btnClose");
    btnSuper = TemplateChild(root, "btnSuper");
    btnSpin = TemplateChild(root, "btnSpin");
    BindButton("btnSpin", [this] { OnClickSpin(); });
    BindButton("btnClose", [this] { OnClickClose(); });
    BindButton("btnHead", [this] { OnClickHead(); });
    if (engine::GameObject* head = root.FindChild("btnHead")) profile_.SetButton(head->GetComponent<engine::Button>());
    CreateCells();
}

void WheelWindow::Start() {
    BaseWindow::Start();
    if (SoundManager* sounds = SoundManager::Existing()) clip = sounds->GetAudioClip(kTickSound);
}

void WheelWindow::CreateCells() {
    engine::GameObject* parent = root_.Get();
    const std::optional<LuckyWheelData>& wheel = DataCache::Instance().wheelData;
    if (!parent) return;
    if (!wheel) engine::Log::Error("Wheel: opened without a wheel state; the cells stay empty until spin/info");
    // Cells are made for a short or absent list too; the spare ones stay hidden, and a later
    // spin/info can fill them.
    for (int k = 0; k < kCells; ++k) {
        engine::GameObject* made = ResourcesManager::InstantiateSync(kCellTemplate, parent, "WheelWindow");
        if (!made) return;
        const float a = kCellDegrees * static_cast<float>(k);
        // Cells run clockwise from the top: an angle of 0 gives {0, r} and 90 would give {r, 0}.
        // The turn by -a below points each cell's top away from the centre.
        const float radians = a * 3.14159265358979f / 180.0f;
        if (auto* rect = made->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({std::sin(radians) * r, std::cos(radians) * r});
        made->GetTransform().SetLocalEulerAngles({0, 0, -a});
        auto* cell = made->GetComponent<WheelCell>();
        // Stored even when the component is absent, so that the position in `cells_` stays equal
        // to the list index.
        cells_.emplace_back(cell);
        const std::vector<RewardData>* list = wheel ? &CellList(*wheel) : nullptr;
        const bool has = list && static_cast<size_t>(k) < list->size();
        if (cell && has) cell->data = (*list)[static_cast<size_t>(k)];
        made->SetActive(has);
    }
}

std::vector<WheelCell*> WheelWindow::Cells() const {
    std::vector<WheelCell*> out;
    for (const auto& cell : cells_) out.push_back(cell.Get());
    return out;
}

std::vector<WheelItemCell*> WheelWindow::ShowCells() const {
    std::vector<WheelItemCell*> out;
    engine::GameObject* parent = showCells_.Get();
    if (!parent) return out;
    // A child without the component gives a null entry, which keeps positions in step with the
    // showcase list; callers must test for null.
    for (size_t i = 0; i < parent->ChildCount(); ++i)
        if (engine::GameObject* child = parent->Child(i)) out.push_back(child->GetComponent<WheelItemCell>());
    return out;
}

// A showcase item without a list entry is hidden, so a short list never reads past its end.
void WheelWindow::InitShowcase() {
    const std::optional<LuckyWheelData>& wheel = DataCache::Instance().wheelData;
    const std::vector<WheelItemCell*> items = ShowCells();
    for (size_t i = 0; i < items.size(); ++i) {
        WheelItemCell* item = items[i];
        if (!item) continue;
        const bool has = wheel && i < ShowcaseList(*wheel).size();
        item->GetGameObject()->SetActive(has);
        if (has) item->Fresh(ShowcaseList(*wheel)[i]);
    }
}

// ---- Motion.

void WheelWindow::Update() {
    // `oldAngle_` is taken afresh, so only the idle step is added to `offset_` here; SetAngle has
    // already added what the tween moved.
    oldAngle_ = curAngle_;
    if (beginRotate_) curAngle_ += speed;
    offset_ += std::fabs(curAngle_ - oldAngle_);
    Turn();
}

// At most one tick sounds per frame. Subtracting the border instead of clearing `offset_` keeps
// the overshoot, so 2 degrees past a border count towards the next one and a fast spin catches up
// in later frames. The slack can leave `offset_` a hair below zero.
void WheelWindow::Turn() {
    if (first_) {
        if (offset_ + kTickSlack >= kFirstTick) {
            first_ = false;
            offset_ -= kFirstTick;
            Tick();
        }
    } else if (offset_ + kTickSlack >= kCellDegrees) {
        offset_ -= kCellDegrees;
        Tick();
    }
    if (engine::GameObject* circle = circle_.Get()) circle->GetTransform().SetLocalEulerAngles({0, 0, curAngle_});
}

// Setter for the spin tween: it adds the distance for the ticks, while the circle itself is turned
// by the next call of Turn.
void WheelWindow::SetAngle(float angle) {
    oldAngle_ = curAngle_;
    curAngle_ = angle;
    offset_ += std::fabs(curAngle_ - oldAngle_);
}

void WheelWindow::Tick() {
    // The border has already been taken off `offset_`, so ticks missed during a video are not made
    // up later.
    if (SDKManager::isPlayingVideo) return;
    SoundManager* sounds = SoundManager::Existing();
    if (sounds && clip) sounds->PlayEffect(clip, 1, false);
}

engine::Routine WheelWindow::BeginSpin() {
    // Both angles are written directly and not through SetAngle, so the jump by whole turns adds
    // nothing to `offset_` and makes no tick.
    curAngle_ = Normalised(curAngle_);
    oldAngle_ = Normalised(oldAngle_);
    const float target = SpinTarget(result_.index);
    std::function<float()> get = [this] { return curAngle_; };
    std::function<void(const float&)> set = [this](const float& v) { SetAngle(v); };
    spinTween_ = engine::Tweens::To<float>(*this, get, set, target, SpinSeconds(result_.index))
                     .SetEase(engine::Ease::OutSine);
    // Waits on the tween itself rather than on a fixed time, then leaves kStopSeconds between the
    // stop sound and the prize.
    co_await engine::WaitUntil([this] { return !spinTween_.IsActive(); });
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT, MicData{kStopSound, false});
    co_await engine::WaitSeconds(kStopSeconds);
    GetReward();
}

// ---- The spin.

void WheelWindow::LockForSpin() {
    // Hiding the close button also turns off the back key, since OnBack looks at it. A cancelled
    // spin ends the lock through Unlock. After a prize GetReward gives back the buttons and input,
    // except for the spin button, which waits for spin/info.
    SDKManager::SetChallengeEnable(false);
    ShowButtons(false);
    SetInteractable(false);
    beginRotate_ = false;
    spinning_ = true;
    SetSpinButton(false);
    Lobby::canTouch = false;
}

void WheelWindow::RequestCode() {
    HttpNetWork* net = HttpNetWork::GetInstance();
    if (!net) return;
    ShowWaiting();
    net->GetVertificationCode(NetCallback::Bind(this, &WheelWindow::OnGetCode));
}

void WheelWindow::OnGetCode(const NetResponse& data) {
    const std::optional<std::string> code = VertificationCondom::ReadCode(data);
    if (!code) {
        CloseWaiting();
        // The dialog can outlive the window, so its actions hold a Handle and do nothing once the
        // window is gone. Retry goes through RetryCode, which lets each wheel decide how much to
        // check again.
        Tips::Double(
            data.Error, "Retry", "Cancel",
            [self = engine::Handle<WheelWindow>(this)] {
                if (WheelWindow* w = self.Get()) w->RetryCode();
            },
            [self = engine::Handle<WheelWindow>(this)] {
                if (WheelWindow* w = self.Get()) w->OnClickCancel();
            },
            false);
        return;
    }
    // Stored so that the error dialog's Retry can call SendSpin again with the same code. The
    // waiting overlay is not closed on this path, as the next request follows at once.
    HttpNetWork::vertificationCode = *code;
    BeforeSpinSent();
    SendSpin();
}

void WheelWindow::SendSpin() {
    HttpNetWork* net = HttpNetWork::GetInstance();
    const std::optional<LuckyWheelData>& wheel = DataCache::Instance().wheelData;
    if (!net || !wheel) {
        engine::Log::Error("Wheel: no server client or wheel state; the spin is not sent");
        CloseWaiting();
        // Cancelling undoes LockForSpin; a plain return would leave the window without input or
        // buttons.
        OnClickCancel();
        return;
    }
    ShowWaiting();
    net->SpinResult(SpinType(), ResourceId(*wheel), HttpNetWork::vertificationCode,
                    NetCallback::Bind(this, &WheelWindow::OnGetSpinResult));
}

void WheelWindow::OnGetSpinResult(const NetResponse& data) {
    CloseWaiting();
    auto cancel = [self = engine::Handle<WheelWindow>(this)] {
        if (WheelWindow* w = self.Get()) w->OnClickCancel();
    };
    if (data.IsError) {
        // The close and switch buttons come back at once, while the rest of the lock stays as the
        // dialog opens. With a connection the player may resend or cancel; without one the single
        // button leads to login.
        ShowButtons(true);
        if (HttpNetWork::isConnect) {
            tryTime_ = 0;
            engine::Log::Info("Wheel: 获取信息出错显示按钮");
            Tips::Double(
                data.Error, "Retry", "Cancel",
                [self = engine::Handle<WheelWindow>(this)] {
                    if (WheelWindow* w = self.Get()) w->SendSpin();
                },
                cancel, false);
        } else {
            Tips::Single(Tips::Term(data.Error), "Continue", ReLogin, false);
        }
        return;
    }
    const std::optional<LuckyWheelResultDataCondom> reply =
        LuckyWheelResultDataCondom::Read(data.Data, JsonMapper::Mode::Plain);
    if (!reply || reply->code != "200" || !reply->data) {
        if (reply && reply->code == "200")
            engine::Log::Error("Wheel: the spin reply does not read (" + reply->error + "); nothing applied");
        ShowButtons(true);
        Tips::Single(data.Error, "Continue", cancel, false);
        return;
    }
    tryTime_ = 0;
    // Must be stored before the hooks below run, since they read it through result().
    result_ = *reply->data;
    UserData::GetInstance().freeSpin = false;
    OnSpinAccepted();
    if (result_.index >= 0 && result_.index < kCells) {
        StartRoutine(BeginSpin());
    } else {
        engine::Log::Warning("Wheel: the spin names cell " + std::to_string(result_.index) +
                             ", not one of 0 to 9; the prize shows without a spin");
    }
    AfterSpinStarted();
    // The prize is booked while the wheel is still turning, so the data already holds it if the
    // window closes before the stop.
    ApplyPrize();
    // Without a spin there is no BeginSpin to call GetReward, so it is called here, once
    // ApplyPrize has booked the prize.
    if (result_.index < 0 || result_.index >= kCells) GetReward();
}

// The counters wait for the pop-up's flight (UIChangeNow false).
void WheelWindow::ApplyPrize() {
    using Show = ServerBalances::Show;
    const RewardData& reward = result_.reward;
    // The currency that was won is passed as Later and the other one as Skip; coins come first in
    // the argument order.
    if (reward.item_id == RewardData::kCoin) {
        result_.balances.Apply("Wheel", Show::Later, Show::Skip);
    } else if (reward.item_id == RewardData::kCash) {
        result_.balances.Apply("Wheel", Show::Skip, Show::Later);
        AnalyticsSink::Instance().Resource(
            {ResourceFlow::Source, "cash", static_cast<float>(reward.count), "cashItem", "luckyWheel"});
    } else {
        GameData& game = GameData::GetInstance();
        game.AddItem(reward.item_id, reward.count, true);
        game.RefreshAndUpdateItemTable();
    }
}

void WheelWindow::GetReward() {
    // Once more as the pop-up starts; a balance the reply left out was asked for when the prize was applied.
    UserData& user = UserData::GetInstance();
    const ServerBalances& balances = result_.balances;
    if (result_.reward.item_id == RewardData::kCoin && balances.current_coin)
        user.SetCoin(*balances.current_coin, false);
    if (result_.reward.item_id == RewardData::kCash && balances.current_cash)
        user.SetCash(*balances.current_cash, false);
    // The callback runs when the pop-up is over. OnPrizeOver comes before the request because the
    // lucky wheel clears `videoing_` there, and its Init needs that to move on once the answer
    // arrives.
    prize_.Start({result_.reward}, [this] {
        SDKManager::SetChallengeEnable(true);
        beginRotate_ = true;
        OnPrizeOver();
        ShowWaiting();
        RequestSpinInfo();
    });
    engine::Log::Info("Wheel: 奖励完毕显示按钮");
    // These lines do not wait for the pop-up to end. The spin button is left off until
    // OnGetSpinInfo turns it on together with the new state.
    spinning_ = false;
    ShowButtons(true);
    SetInteractable(true);
    Lobby::canTouch = true;
}

void WheelWindow::OnRewardAnimOver(const funmsg::Payload&) { prize_.OnRewardAnimOver(); }

// ---- The refresh after the prize.

void WheelWindow::RequestSpinInfo() {
    if (HttpNetWork* net = HttpNetWork::GetInstance())
        net->GetSpinInfo(NetCallback::Bind(this, &WheelWindow::OnGetSpinInfo));
}

void WheelWindow::OnClickRetry() {
    ShowWaiting();
    RequestSpinInfo();
}

void WheelWindow::OnSpinInfoCancel() { CloseTo(HomePageEnum::Match, false); }

void WheelWindow::OnGetSpinInfo(const NetResponse& data) {
    if (data.IsError) {
        // With SpinInfoResends at 2, the first and second failure resend at once and the third
        // opens a dialog, with the waiting overlay up meanwhile. With 0 the first failure already
        // opens it.
        if (HttpNetWork::isConnect && tryTime_ < SpinInfoResends()) {
            ++tryTime_;
            RequestSpinInfo();
            return;
        }
        CloseWaiting();
        if (HttpNetWork::isConnect || !SpinInfoOfflineLogsIn()) {
            tryTime_ = 0;
            auto self = engine::Handle<WheelWindow>(this);
            // Cancel comes first here and Retry second, the reverse of the spin dialogs, so the
            // two actions must keep this order.
            Tips::Double(
                data.Error, "Cancel", "Retry",
                [self] {
                    if (WheelWindow* w = self.Get()) w->OnSpinInfoCancel();
                },
                [self] {
                    if (WheelWindow* w = self.Get()) w->OnClickRetry();
                },
                false);
        } else {
            Tips::Single(Tips::Term(data.Error), "Continue", ReLogin, false);
        }
        return;
    }
    CloseWaiting();
    const std::optional<LuckyWheelCondom> reply = LuckyWheelCondom::Read(data.Data, JsonMapper::Mode::Plain);
    if (!reply || reply->code != "200" || !reply->data) {
        if (reply && reply->code == "200")
            engine::Log::Error("Wheel: the spin/info reply does not read (" + reply->error + "); the state stays");
        Tips::Single(data.Error, "Continue", nullptr, false);
        return;
    }
    tryTime_ = 0;
    DataCache& cache = DataCache::Instance();
    cache.wheelData = *reply->data;
    // The countdown and the moment of its arrival are stored together; a new countdown beside an
    // old moment would not fit.
    cache.spinResetTime = reply->data->video_time;
    TimeManager::GetWheelVideoMoment = static_cast<float>(engine::Time::RealtimeSinceStartup());
    const std::vector<RewardData>& list = CellList(*cache.wheelData);
    for (size_t k = 0; k < cells_.size(); ++k) {
        WheelCell* cell = cells_[k].Get();
        if (!cell) continue;
        const bool has = k < list.size();
        cell->GetGameObject()->SetActive(has);
        if (!has) continue;
        cell->data = list[k];
        // A cell draws by itself only on its first frame, so new data needs this call to show.
        cell->Init();
    }
    SetSpinButton(true);
    OnSpinInfoApplied();
}

// ---- Buttons and dialogs.

void WheelWindow::Unlock() {
    // Reverses LockForSpin except for the challenge switch, which OnClickCancel and the end of a
    // prize turn back on themselves. It sets fixed states, so it can also be called without a
    // lock, as after a failed video.
    spinning_ = false;
    beginRotate_ = true;
    Lobby::canTouch = true;
    SetSpinButton(true);
    ShowButtons(true);
    SetInteractable(true);
}

void WheelWindow::OnClickCancel() {
    engine::Log::Info("Wheel: 点击取消显示按钮");
    // Unlocks first, so that the lucky wheel's redraw in OnCancelled copies a spin button that
    // takes input.
    Unlock();
    OnCancelled();
    SDKManager::SetChallengeEnable(true);
}

void WheelWindow::OnClickHead() {
    if (!HttpNetWork::isLogin) {
        Tips::Double(Tips::Term(kLoginPrompt), "Login", "Cancel", ReLogin, nullptr, false);
        return;
    }
    profile_.Open();
}

void WheelWindow::ShowButtons(bool on) {
    SetShown(btnClose, on);
    SetShown(btnSuper, on);
}

engine::Button* WheelWindow::SpinButton() const {
    engine::GameObject* spin = btnSpin.Get();
    return spin ? spin->GetComponent<engine::Button>() : nullptr;
}

void WheelWindow::SetSpinButton(bool takesInput) {
    if (engine::Button* button = SpinButton()) button->SetInteractable(takesInput);
}

// Straight to the analytics service: the wheels' events pass no sending gate.
void WheelWindow::DesignEvent(const std::string& name) {
    engine::Log::Info("GA_DesignEvent----" + name);
    AnalyticsSink::Instance().DesignEvent(name);
}

// ---- Bus, lifecycle and the ways out.

void WheelWindow::Listen(bool on) {
    // One table serves both registering and removing, so the two cannot drift apart.
    static constexpr std::pair<const char*, void (WheelWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_RewardAnimOver, &WheelWindow::OnRewardAnimOver},
        {MessageDefine::Msg_HomeCloseWheelWindow, &WheelWindow::OnHomeCloseWheel},
        {MessageDefine::Msg_HomeShowPage, &WheelWindow::OnShowShop},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, table);
}

void WheelWindow::OnEnter() {
    // A window shown again needs both guards down; with `closing_` still set, CloseTo and
    // SwitchToOther would return at once.
    gotoShop = false;
    closing_ = false;
    FadeInOutWindow::OnEnter();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_EnableBg, std::string(BgName()));
}

engine::Routine WheelWindow::EnterAnimatoion() {
    SetSpinButton(false);
    co_await FadeInOutWindow::EnterAnimatoion();
    SetSpinButton(true);
    beginRotate_ = true;
}

// A spin keeps input off under whatever opens and closes over the wheel.
void WheelWindow::OnResume() { SetInteractable(!spinning_); }

void WheelWindow::OnExit() {
    FadeInOutWindow::OnExit();
    spinTween_.Kill();
    prize_.Stop();
}

void WheelWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    SDKManager::SetChallengeEnable(true);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_InitDot);
    UIManager* ui = UIManager::Instance();
    // While the other wheel is showing, its own background must stay, and "normal" would replace
    // it.
    if (!ui || !ui->IsWindowInShowing(OtherWheel()))
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_EnableBg, std::string("normal"));
}

void WheelWindow::OnBack() {
    engine::GameObject* close = btnClose.Get();
    if (close && close->ActiveSelf()) OnClickClose();
}

void WheelWindow::OnClickClose() { CloseTo(HomePageEnum::Match, CloseAnimated()); }
void WheelWindow::OnHomeCloseWheel(const funmsg::Payload&) { OnClickClose(); }

void WheelWindow::OnShowShop(const funmsg::Payload& payload) {
    const HomePageEnum* page = PayloadAs<HomePageEnum>(payload);
    if (!page || *page != HomePageEnum::Shop || gotoShop) return;
    gotoShop = true;
    // The cash page is chosen before CloseTo shows Home, so the choice is in place when the shop
    // page opens. `gotoShop` lets one such request through per showing.
    CoinShopWindow::gotoPage = ShopPageEnum::Cash;
    Lobby::shopSection = ShopPageEnum::Cash;
    CloseTo(HomePageEnum::Shop, false);
}

void WheelWindow::SwitchToOther() {
    UIManager* ui = UIManager::Instance();
    if (closing_ || !ui) return;
    // Stays set until the next OnEnter, so a second tap or a bus message during the exit cannot
    // close or show anything twice.
    closing_ = true;
    ui->Close(WindowName(), false, true);
    ui->Show(OtherWheel(), true, nullptr);
}

void WheelWindow::CloseTo(HomePageEnum page, bool anim) {
    UIManager* ui = UIManager::Instance();
    if (closing_ || !ui) return;
    closing_ = true;
    ui->Close(WindowName(), anim, true);
    ui->Show(UIWindowName::Home, true, [page](BaseWindow* window) {
        Lobby::SetPage(window, page);
    });
}

}  // namespace game
