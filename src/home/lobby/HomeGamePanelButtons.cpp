// The home panel's controls, badges and requests; the panel's start-up chain is in HomeGamePanel.cpp.
#include <cmath>
#include <string>
#include <utility>

#include "engine/anim/SkeletalAnimation2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/LuckyWheelData.h"
#include "src/data/cache/MysteryInfoNetData.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/data/replies/NetBaseData.h"
#include "src/data/replies/SyncReply.h"
#include "src/home/lobby/HomeGamePanel.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/CppBridge.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

// Page-switch ids of the interstitial rules.
constexpr int kCareerSwitch = 0;
constexpr int kWifiSwitch = 1;
constexpr int kArSwitch = 5;
constexpr const char* kBonusClip = "animation";
// OnGetSpinInfo compares jump2wheel with these two links by exact match; an empty link lets it
// pick the wheel itself.
constexpr const char* kLuckyWheelLink = "lucky_wheel";
constexpr const char* kSuperWheelLink = "super_wheel";
constexpr const char* kLoginTerm = "Lose connection,please login!";

// A plain function, so it can be handed to the dialogs as their callback; the login button takes
// the same path.
void ReLogin() { Bus().RunListener(MessageDefine::Msg_ReLogin); }

// Login prompt B of the wheel, bonus and mystery shop: "Cancel" left, "Login" right.
void LoginPromptB() { Tips::Double(Tips::Term(kLoginTerm), "Cancel", "Login", nullptr, ReLogin, false); }

// The reply's `data` as T, when the reply reads and its code is "200".
template <class T>
std::optional<T> Accepted(const NetResponse& data, const char* what) {
    // Both callers run Failed first, which has already answered a code other than "200" with a
    // dialog, so this exit stays silent.
    const std::optional<SyncReply<T>> reply = SyncReply<T>::Read(data.Data, JsonMapper::Mode::Plain);
    if (!reply || reply->code != "200") return std::nullopt;
    // A "200" reply whose data part is empty is logged with the reader's error text and comes back
    // as nullopt, so the callers stop before they touch the cache.
    if (!reply->data) {
        engine::Log::Error(std::string("Home: the ") + what + " reply does not read (" + reply->error +
                           "); nothing changed");
    }
    return reply->data;
}

}  // namespace

// One table pairs each part's path with its handler. A new button needs a row here and a member
// function without parameters.
void HomeGamePanel::BindControls() {
    using Handler = void (HomeGamePanel::*)();
    static constexpr std::pair<const char*, Handler> table[] = {
        {"singleBtn", &HomeGamePanel::OnClickSingle},   {"pvpBtn", &HomeGamePanel::OnClickPvp},
        {"huntingBtn", &HomeGamePanel::OnClickHunting}, {"asymmetricBtn", &HomeGamePanel::OnClickAsymmetric},
        {"wifiBtn", &HomeGamePanel::OnClickWIFI},       {"btnAR", &HomeGamePanel::OnClickAR},
        {"extendBtn", &HomeGamePanel::OnClickExtend},   {"wheelBtn", &HomeGamePanel::OnClickLuckyWheel},
        {"BounsGo", &HomeGamePanel::OnCliclAllBonus},   {"mysteryBtn", &HomeGamePanel::OnclickMysteryBtn},
        {"headBtn", &HomeGamePanel::OnClickHead},       {"btnRate", &HomeGamePanel::OnClickRate},
        {"btnRate/btnClose", &HomeGamePanel::OnClickCLoseRate}, {"btnConnect", &HomeGamePanel::OnClickLogin},
    };
    engine::GameObject& root = *GetGameObject();
    for (const auto& [path, handler] : table) {
        // The init-capture copies the member pointer out of the structured binding, so each
        // callback keeps its own handler after the loop has moved on.
        BindPartButton(root, path, [this, handler = handler] { (this->*handler)(); });
    }
    // The same button is bound in the table to OnClickHead, which passes the tap on to profile_.
    profile_.SetButton(TemplatePart<engine::Button>(root, "headBtn"));
    spineBonus =
        engine::Handle<engine::SkeletalAnimation2D>(TemplatePart<engine::SkeletalAnimation2D>(root, "BounsGo/spineBonus"));
    mysteryDot = engine::Handle<engine::GameObject>(TemplateChild(root, "mysteryDot"));
    mysteryDotTxt = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "mysteryDot/mysteryDotTxt"));
    // The id is kept because removing a language listener takes the id; -1 in the field means none
    // was registered.
    localizeListener_ = engine::LocalizationTable::Instance().AddLanguageChangedListener([this] { OnLocalize(); });
}

// ---- Badges.

void HomeGamePanel::OnLocalize() {
    if (engine::GameObject* mark = freeObj.Get())
        mark->SetActive(engine::LocalizationTable::Instance().CurrentLanguage() == "English");
}

void HomeGamePanel::InitDot(const funmsg::Payload&) {
    // Runs ahead of the login check, because the language mark does not depend on an account. A
    // logged-out call then leaves the badge as it stands.
    OnLocalize();
    if (!HttpNetWork::isLogin) return;
    const bool daily = UserData::GetInstance().dailyRewardReceive;
    const bool bonus = DataCache::Instance().bonus;
    engine::GameObject* dot = leftDot.Get();
    // With nothing to collect, the badge goes and the button's animation is frozen as well, so the
    // two signals agree.
    if (!daily && !bonus) {
        if (dot) dot->SetActive(false);
        SetUpSkeleton(spineBonus.Get());
        return;
    }
    if (dot) dot->SetActive(true);
    // Two sources give a count of 1 or 2: the daily reward without the bonus shows "1", both
    // together show "2".
    if (engine::Text* text = leftDotTxt.Get()) text->SetText(daily && bonus ? "2" : "1");
    if (engine::SkeletalAnimation2D* spine = spineBonus.Get()) {
        // SetUpSkeleton leaves the time scale at 0, so it has to go back to 1 or the clip would be
        // set but stand still.
        spine->SetTimeScale(1);
        spine->SetAnimation(0, kBonusClip, true);
    }
}

void HomeGamePanel::SetUpSkeleton(engine::SkeletalAnimation2D* graphic) {
    // Null is accepted, which lets InitDot pass its handle's target without a check.
    if (!graphic) return;
    graphic->SetTimeScale(0);
    graphic->ClearTracks();
}

void HomeGamePanel::SetMysteryDot() {
    engine::GameObject* dot = mysteryDot.Get();
    if (!dot) return;
    const DataCache& cache = DataCache::Instance();
    // With boxDot 2, cardDot 0 and rewardDot 1 the badge reads "3"; a sum of 0 hides it, though
    // the text is still rewritten.
    const int n = cache.boxDot + cache.cardDot + cache.rewardDot;
    dot->SetActive(n > 0);
    if (engine::Text* text = mysteryDotTxt.Get()) text->SetText(std::to_string(n));
}

// ---- Mode buttons.

void HomeGamePanel::OnClickSingle() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // A page switch is counted for logged-in players only, and after the manager check, so a tap
    // that can open nothing counts nothing. The Wi-Fi and AR buttons follow the same rule.
    if (HttpNetWork::isLogin) InterstitialController::SwitchPage(kCareerSwitch);
    ui->Close(UIWindowName::Home);
    ui->Show(UIWindowName::Map);
}

// Opens nothing itself: HomeWindow listens for this message and shows the chooser, provided the
// arena entry data is in the cache.
void HomeGamePanel::OnClickPvp() { Bus().RunListener(MessageDefine::Msg_GotoPvpChoose); }

// Goes to HomeWindow in the same way, where the chooser waits for the hunting entry data instead.
void HomeGamePanel::OnClickHunting() { Bus().RunListener(MessageDefine::Msg_GotoHuntingChoose); }

void HomeGamePanel::OnClickAsymmetric() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Close(UIWindowName::Top);
    ui->Close(UIWindowName::Home);
    ui->Show(UIWindowName::Asymmetry);
}

void HomeGamePanel::OnClickWIFI() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (HttpNetWork::isLogin) InterstitialController::SwitchPage(kWifiSwitch);
    // Recorded for every tap that gets past the manager check, logged in or not, unlike the page
    // switch above.
    Statistics::GA_DesignEvent("pvp_button_click_times");
    ui->Close(UIWindowName::Top);
    ui->Close(UIWindowName::Home);
    ui->Show(UIWindowName::HomeSearch);
}

void HomeGamePanel::OnClickAR() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Tested before anything is changed: on a device without AR the player gets a one-button
    // message and stays on the home screen, with no page switch and no click recorded.
    if (!CppBridge::IsSupportAR()) {
        Tips::Single(Tips::Term("AR_CANNOT_USE"), "OK", nullptr, false);
        return;
    }
    if (HttpNetWork::isLogin) InterstitialController::SwitchPage(kArSwitch);
    // The closing comes before the Show, so that the AR window is not among the windows being
    // closed.
    ui->CloseAllWindow(false, true);
    ui->Show(UIWindowName::ArSelect);
    Statistics::GA_DesignEvent("click_ar");
}

void HomeGamePanel::OnClickExtend() {
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Extend);
}

void HomeGamePanel::OnClickRate() { SDKManager::Comment(); }

void HomeGamePanel::OnClickCLoseRate() {
    if (engine::GameObject* rate = btnRate.Get()) rate->SetActive(false);
}

void HomeGamePanel::OnClickLogin() { ReLogin(); }

// ---- The shared failure rules of the three requests.

bool HomeGamePanel::Failed(const NetResponse& data, void (HomeGamePanel::*retry)()) {
    // A request that failed outright has two answers: with isConnect set, the error text with a
    // "Retry" button; otherwise the login prompt, whose one button sends the re-login message.
    if (data.IsError) {
        if (HttpNetWork::isConnect) {
            Tips::Double(
                data.Error, "Cancel", "Retry", nullptr,
                [self = engine::Handle<HomeGamePanel>(this), retry] {
                    // The dialog can outlast the panel, so the handle is resolved at the tap and a
                    // retry for a panel that is gone does nothing.
                    if (HomeGamePanel* panel = self.Get()) (panel->*retry)();
                },
                false);
        } else {
            Tips::Single(Tips::Term(kLoginTerm), "Continue", ReLogin, false);
        }
        return true;
    }
    // Only the header is parsed here; the caller reads the full data afterwards. A header that
    // does not parse is treated like a refused code: the error text with one button and no retry.
    const std::optional<NetBaseData> header = NetBaseData::Parse(data.Data);
    if (header && header->code == "200") return false;
    Tips::Single(data.Error, "Continue", nullptr, false);
    return true;
}

// ---- The wheel.

void HomeGamePanel::OnClickLuckyWheel() {
    if (!HttpNetWork::isLogin) {
        LoginPromptB();
        return;
    }
    HttpNetWork* net = HttpNetWork::GetInstance();
    if (!net) return;
    // Raised only once a request is certain to be sent, because it is the answer, in
    // OnGetSpinInfo, that takes the overlay down again.
    ShowWaiting();
    net->GetSpinInfo(NetCallback::Bind(this, &HomeGamePanel::OnGetSpinInfo));
    if (isClickWheel) Statistics::GA_DesignEvent("click_wheel");
}

void HomeGamePanel::RequestWheel() {
    // The flag needs to be down only during the call: OnClickLuckyWheel reads it before it
    // returns, and the answer that comes later does not look at it.
    isClickWheel = false;
    OnClickLuckyWheel();
    isClickWheel = true;
}

void HomeGamePanel::OnPopWheel(const funmsg::Payload&) { RequestWheel(); }

void HomeGamePanel::OnJumpWheel(const funmsg::Payload& data) {
    const std::string* link = PayloadAs<std::string>(data);
    // A payload that is not a string becomes an empty link, which means the same as no link.
    jump2wheel = link ? *link : std::string();
    RequestWheel();
}

void HomeGamePanel::OnGetSpinInfo(const NetResponse& data) {
    // Comes before the failure check, so the overlay goes whatever the answer is. The retry runs
    // OnClickLuckyWheel, which raises it again.
    CloseWaiting();
    if (Failed(data, &HomeGamePanel::OnClickLuckyWheel)) return;
    const std::optional<LuckyWheelData> wheel = Accepted<LuckyWheelData>(data, "wheel");
    UIManager* ui = UIManager::Instance();
    if (!wheel || !ui) return;
    DataCache& cache = DataCache::Instance();
    cache.wheelData = *wheel;
    // The cool-down is stored as received and never counted down in place: here and in
    // HomeWindow::Update the time left is this value minus the whole seconds of
    // GetLuckyWheelThroughTime.
    cache.spinResetTime = wheel->video_time;
    TimeManager::GetWheelVideoMoment = static_cast<float>(engine::Time::RealtimeSinceStartup());
    ui->Close(UIWindowName::Home);
    std::optional<UIWindowName> target;
    if (jump2wheel.empty()) {
        // With video_time 90 and 0.4 seconds gone, the floor is 0 and 90 are left, so no video
        // spin; with video_time 0 nothing is left, and an available video is enough.
        const int left = wheel->video_time - static_cast<int>(std::floor(TimeManager::GetLuckyWheelThroughTime()));
        const bool videoSpin = left <= 0 && SDKManager::IsRewardADAvailable(kVideo);
        // A wheel that costs nothing, or one that a video can pay for, opens the lucky wheel;
        // otherwise the super wheel opens.
        target = wheel->cost == 0 || videoSpin ? UIWindowName::LuckyWheel : UIWindowName::SuperWheel;
    } else if (jump2wheel == kLuckyWheelLink) {
        target = UIWindowName::LuckyWheel;
    } else if (jump2wheel == kSuperWheelLink) {
        target = UIWindowName::SuperWheel;
    } else {
        engine::Log::Warning("Home: the wheel link \"" + jump2wheel + "\" names no wheel; none opens");
    }
    // A link is used up by the answer it asked for, whatever it named.
    jump2wheel.clear();
    if (target) ui->Show(*target);
}

// ---- The mystery shop.

void HomeGamePanel::OnEntryInfoSuccess(const funmsg::Payload&) {
    // Pending entries in openAniList make the fetched shop state stale, so the flag is dropped to
    // force a new request below.
    if (!DataCache::Instance().openAniList.empty()) isRequstMysteryInfo = false;
    if (isRequstMysteryInfo) {
        SetMysteryDot();
        return;
    }
    // Lowered so that the shared tap handler works silently: no overlay, and an answer that
    // updates the badge instead of opening the shop.
    isClickMystery = false;
    OnclickMysteryBtn();
}

void HomeGamePanel::OnclickMysteryBtn() {
    if (!HttpNetWork::isLogin) {
        // No request goes out on this path, so no answer would raise the flag again; left down, it
        // would make the next tap count as silent.
        isClickMystery = true;
        LoginPromptB();
        return;
    }
    if (isClickMystery) ShowWaiting();
    RequestMystery();
}

void HomeGamePanel::RequestMystery() {
    // Separate from the tap handler so that Failed can repeat the bare request.
    if (HttpNetWork* net = HttpNetWork::GetInstance())
        net->RequestMysteryInfo(NetCallback::Bind(this, &HomeGamePanel::OnGetMysteryInfo));
}

void HomeGamePanel::OnGetMysteryInfo(const NetResponse& data) {
    // Copied before the reset below, since the rest of the method still has to know what kind of
    // request this answers.
    const bool click = isClickMystery;
    // Whatever the answer, the next one comes from a tap, so a retried silent refresh opens the shop.
    isClickMystery = true;
    if (click) CloseWaiting();
    if (Failed(data, &HomeGamePanel::RequestMystery)) return;
    std::optional<MysteryInfoNetData> info = Accepted<MysteryInfoNetData>(data, "mystery-shop");
    UIManager* ui = UIManager::Instance();
    if (!info || !ui) return;
    DataCache& cache = DataCache::Instance();
    // Moves the content out of `info`, which must not be read after this line.
    cache.mysteryInfo = std::move(*info);
    if (click) {
        ui->Close(UIWindowName::Home);
        ui->Close(UIWindowName::Top);
        ui->Show(UIWindowName::MysteryShop);
        Statistics::GA_DesignEvent("click_mystery");
    } else {
        // A silent answer leaves the windows alone; the badge is redrawn from the cache after
        // CheckDot has run on the new state.
        cache.CheckDot();
        SetMysteryDot();
    }
    // Reached only with an accepted reply. After a failure the flag keeps its value, so if it was
    // false the next OnEntryInfoSuccess asks again.
    isRequstMysteryInfo = true;
}

// ---- The head: the own career, then the own profile.

void HomeGamePanel::OnClickHead() { profile_.Open(); }

}  // namespace game
